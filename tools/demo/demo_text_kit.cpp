/*
 * Turns phrase templates and article blocks into code-page text of a set byte size and page count.
 * Callers draw wording through Expand with an Rng and nested Vars, then fill an Article's blocks;
 * the text arrives as UTF-8 and Block converts it as it is stored. Compose measures the blocks
 * with WrapPart at trial widths, picks optional ones through Fitter and FindSelection, lays out
 * the choice with the same WrapPart, fills in link pages and pads with spaces. An Rng carries its
 * state from call to call, so the order of draws decides the wording.
 */
#include <algorithm>
#include <cstdio>
#include <numeric>
#include <optional>

#include "archive/page_markup.h"
#include "pc/codepage.h"
#include "tools/demo/text/kit.h"

namespace karvonel::demo::text {

// ---------------------------------------------------------------------------------------
// Determinism

uint64_t SeedOf(std::string_view name, std::string_view salt) {
    // FNV-1a, 64 bits wide: each byte is XORed in before the multiplication. The result depends
    // only on the bytes, so the same name and salt give the same seed on every run and platform.
    uint64_t hash = 0xCBF29CE484222325ull;
    auto mix = [&hash](std::string_view bytes) {
        for (char c : bytes) {
            hash ^= static_cast<uint8_t>(c);
            hash *= 0x100000001B3ull;
        }
    };
    mix(name);
    // A separator byte between name and salt. 0xFF cannot occur in UTF-8, so the pairs "ab", "c"
    // and "a", "bc" feed different byte sequences to the hash.
    hash ^= 0xFF;
    hash *= 0x100000001B3ull;
    mix(salt);
    return hash;
}

// SplitMix64: the state only steps by a fixed odd constant, and the shifts and multiplications
// scramble a copy of it. Any starting state will do, zero included.
uint64_t Rng::Next() {
    state += 0x9E3779B97F4A7C15ull;
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int Rng::Below(int n) {
    // With one choice or none, no number is drawn and the state stays put. Adding a second
    // alternative to a one-way choice therefore shifts all later draws from the same Rng.
    if (n <= 1) return 0;
    return static_cast<int>(Next() % static_cast<uint64_t>(n));
}

// Both ends are included: Range(3, 5) is 3 + Below(3), so 3, 4 or 5. An empty or reversed range
// gives lo without a draw.
int Rng::Range(int lo, int hi) { return hi <= lo ? lo : lo + Below(hi - lo + 1); }

// Below(100) yields 0 to 99, so 0 percent never succeeds and 100 percent always does. A number is
// drawn in either case, which keeps the later draws in step.
bool Rng::Chance(int percent) { return Below(100) < percent; }

// The list must hold at least one item. The result views the characters of the chosen item, not
// the list, so it stays valid as long as those characters do.
std::string_view Rng::Pick(std::initializer_list<std::string_view> items) {
    return *(items.begin() + Below(static_cast<int>(items.size())));
}

std::vector<int> Rng::Shuffled(int n) {
    std::vector<int> order(static_cast<size_t>(std::max(n, 0)));
    std::iota(order.begin(), order.end(), 0);
    // Fisher-Yates from the top: position i swaps with one of 0 to i, itself included, so that
    // every order can come up. A list of n takes n - 1 draws, and n of 0 or less gives an empty
    // list.
    for (int i = n - 1; i > 0; --i)
        std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(Below(i + 1))]);
    return order;
}

// ---------------------------------------------------------------------------------------
// Phrase templates

Vars& Vars::Set(std::string_view key, std::string value) {
    if (items.empty()) items.reserve(24);
    // A key is held once per scope, so setting it again replaces the value. The parent is not
    // touched: a key that also exists there is only hidden by the new one.
    for (auto& item : items) {
        if (item.first == key) {
            item.second = std::move(value);
            return *this;
        }
    }
    items.emplace_back(std::string(key), std::move(value));
    return *this;
}

// Searches this scope first and then its parents outwards, so the innermost value wins. Null means
// that no scope has the key; an empty value is still a found one.
const std::string* Vars::Get(std::string_view key) const {
    for (const Vars* scope = this; scope != nullptr; scope = scope->parent) {
        for (const auto& item : scope->items) {
            if (item.first == key) return &item.second;
        }
    }
    return nullptr;
}

namespace {

// Limits brackets and variable values nested in each other, counted together. It ends the
// recursion of a variable whose value names itself; at the limit the brackets and keys are copied
// out as they stand.
constexpr int kMaxDepth = 12;

// Appends the expansion of pattern to out. "[a|b]" picks one alternative and "{key}" inserts a
// value, both through recursion, so alternatives and values may hold further brackets and keys.
// Only the chosen alternative is expanded, so the others use up no draws.
void ExpandInto(std::string& out, std::string_view pattern, const Vars& vars, Rng& rng, int depth) {
    size_t i = 0;
    while (i < pattern.size()) {
        char c = pattern[i];
        if (c == '[' && depth < kMaxDepth) {
            // Split the alternatives at the '|' of this level, then expand the chosen one.
            std::vector<std::string_view> alternatives;
            size_t start = i + 1;
            // Counts the inner brackets still open, so only bars of this level split. "[a|b[c|d]]"
            // gives "a" and "b[c|d]", and the inner bar waits for the recursive call.
            int level = 0;
            size_t j = i + 1;
            for (; j < pattern.size(); ++j) {
                char d = pattern[j];
                if (d == '[') {
                    ++level;
                } else if (d == ']') {
                    if (level == 0) break;
                    --level;
                } else if (d == '|' && level == 0) {
                    alternatives.push_back(pattern.substr(start, j - start));
                    start = j + 1;
                }
            }
            // The last alternative has no bar behind it. If the closing bracket is missing, j
            // stands at the end of the pattern and the whole rest becomes this alternative.
            alternatives.push_back(pattern.substr(start, j - start));
            size_t chosen = static_cast<size_t>(rng.Below(static_cast<int>(alternatives.size())));
            ExpandInto(out, alternatives[chosen], vars, rng, depth + 1);
            // Steps over the closing bracket. Without one, i lands past the end and the loop
            // stops.
            i = j + 1;
        } else if (c == '{') {
            size_t close = pattern.find('}', i);
            if (close == std::string_view::npos) {
                // A brace that is never closed cannot name a key, so the rest is copied as plain
                // text.
                out += pattern.substr(i);
                return;
            }
            std::string_view key = pattern.substr(i + 1, close - i - 1);
            const std::string* value = vars.Get(key);
            if (value != nullptr && depth < kMaxDepth) {
                // The value is a pattern too, and its own keys are looked up from the same
                // innermost scope, whichever scope supplied the value.
                ExpandInto(out, *value, vars, rng, depth + 1);
            } else {
                // An unknown key stays in the text with its braces, which makes a missing variable
                // visible in the output.
                out += pattern.substr(i, close - i + 1);
            }
            i = close + 1;
        } else {
            out += c;
            ++i;
        }
    }
}

// Upper-case partners of the lower-case letters that Hungarian texts use.
struct CasePair {
    char32_t lower;
    char32_t upper;
};
constexpr CasePair kCasePairs[] = {{U'á', U'Á'}, {U'é', U'É'}, {U'í', U'Í'}, {U'ó', U'Ó'},
                                   {U'ö', U'Ö'}, {U'ő', U'Ő'}, {U'ú', U'Ú'}, {U'ü', U'Ü'},
                                   {U'ű', U'Ű'}, {U'ä', U'Ä'}};

char32_t ToUpper(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
    // The accented letters need the table because their two cases do not lie a fixed distance
    // apart. A character without an entry comes back unchanged, so digits and marks may be passed
    // in.
    for (const CasePair& pair : kCasePairs) {
        if (pair.lower == c) return pair.upper;
    }
    return c;
}

char32_t ToLower(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c - 'A' + 'a';
    for (const CasePair& pair : kCasePairs) {
        if (pair.upper == c) return pair.lower;
    }
    return c;
}

// Decodes one UTF-8 character at i; returns its length in bytes.
size_t DecodeUtf8(std::string_view s, size_t i, char32_t& c) {
    // The caller must give an i inside s. A lead byte cut off by the end, or one of a kind not
    // handled below, comes back as its own value with length 1, so loops that step by the length
    // always move on.
    uint8_t b = static_cast<uint8_t>(s[i]);
    if (b < 0x80 || i + 1 >= s.size()) {
        c = b;
        return 1;
    }
    if ((b & 0xE0) == 0xC0) {
        // The lead byte gives the upper five bits and the next byte the lower six: C5 91 becomes 5
        // * 64 + 17 = 0x151, the letter ő.
        c = (static_cast<char32_t>(b & 0x1F) << 6) | (static_cast<uint8_t>(s[i + 1]) & 0x3F);
        return 2;
    }
    if ((b & 0xF0) == 0xE0 && i + 2 < s.size()) {
        c = (static_cast<char32_t>(b & 0x0F) << 12) |
            (static_cast<char32_t>(static_cast<uint8_t>(s[i + 1]) & 0x3F) << 6) |
            (static_cast<uint8_t>(s[i + 2]) & 0x3F);
        return 3;
    }
    c = b;
    return 1;
}

// Counts everything from 0xC0 up as a letter, which takes in the accented ones. A mark that slips
// through does no harm to Capitalize, since ToUpper leaves it as it is.
bool IsLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0xC0; }

}  // namespace

std::string Expand(std::string_view pattern, const Vars& vars, Rng& rng) {
    std::string out;
    out.reserve(pattern.size() + 32);
    ExpandInto(out, pattern, vars, rng, 0);
    return out;
}

// Capitalizes after the expansion, because the first word may come from a variable or from a
// chosen alternative.
std::string Sentence(std::string_view pattern, const Vars& vars, Rng& rng) {
    return Capitalize(Expand(pattern, vars, rng));
}

std::string Sentences(const std::vector<std::string_view>& patterns, int count, const Vars& vars,
                      Rng& rng) {
    // Shuffling positions means that no pattern is used twice. The whole list is shuffled whatever
    // the count, so the draws spent here depend on the number of patterns alone; a count above
    // that number uses each pattern once.
    std::vector<int> order = rng.Shuffled(static_cast<int>(patterns.size()));
    std::string out;
    for (int k = 0; k < count && k < static_cast<int>(order.size()); ++k) {
        if (!out.empty()) out += ' ';
        out += Sentence(patterns[static_cast<size_t>(order[static_cast<size_t>(k)])], vars, rng);
    }
    return out;
}

std::string Capitalize(std::string_view utf8) {
    std::string out(utf8);
    // Skip an opening quote or bracket and colour changes before the first letter; any other
    // markup first leaves the text as it is.
    size_t i = std::string::npos;
    // Set once the visitor has met the text or markup that settles the matter; later tokens are
    // then ignored. It is cleared again when a run held nothing but skipped characters, so that
    // the search goes on in the next run.
    bool decided = false;
    VisitMarkupLine(out, [&](const MarkupToken& token, size_t offset) {
        if (decided || token.kind == MarkupKind::kInk) return;
        decided = true;
        if (token.kind != MarkupKind::kText) return;
        for (size_t k = 0; k < token.text.size(); ++k) {
            const char c = token.text[k];
            if (c != '"' && c != '(' && c != ' ') {
                // The offset is that of the token in the line, so i is a byte position in out,
                // which stays unchanged until the visit is over.
                i = offset + k;
                return;
            }
        }
        decided = false;  // only quotes, brackets and spaces so far
    });
    // i still holds npos, the largest value, when no starting character was found, so this one
    // test covers that case too.
    if (i >= out.size()) return out;
    char32_t c = 0;
    size_t length = DecodeUtf8(out, i, c);
    if (!IsLetter(c)) return out;
    std::string upper;
    AppendUtf8(upper, ToUpper(c));
    out.replace(i, length, upper);
    return out;
}

// Changes every character without regard to markup, so the target inside a link would be
// upper-cased along with the visible words.
std::string UpperCase(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        char32_t c = 0;
        size_t length = DecodeUtf8(utf8, i, c);
        AppendUtf8(out, ToUpper(c));
        i += length;
    }
    return out;
}

// Looks at the very first character only. Unlike Capitalize it does not step over quotes or colour
// changes, so text that opens with one comes back as it was.
std::string LowerFirst(std::string_view utf8) {
    if (utf8.empty()) return {};
    char32_t c = 0;
    size_t length = DecodeUtf8(utf8, 0, c);
    std::string out;
    AppendUtf8(out, ToLower(c));
    out += utf8.substr(length);
    return out;
}

// ---------------------------------------------------------------------------------------
// Hungarian number endings

namespace {

// Whether the spoken form of the number ends in a back-vowel word (három, hat, nyolc, húsz,
// harminc, hatvan, nyolcvan, száz, millió), which takes -ban, -tól, -as.
enum class Harmony { kBack, kFront, kRounded };

// The last spoken word decides, so the lowest digit that is not zero is looked for: 1998 ends in
// nyolc and is back, 1990 in kilencven and is front, 1900 in száz and is back, 2000 in ezer and is
// front.
Harmony NumberHarmony(long n) {
    if (n < 0) n = -n;
    if (n == 0) return Harmony::kBack;  // nulla
    int units = static_cast<int>(n % 10);
    if (units != 0) {
        switch (units) {
            case 3:
            case 6:
            case 8: return Harmony::kBack;
            // The endings built below test only for kBack, so for them a rounded number counts as
            // front: 1995 becomes "1995-ben".
            case 5: return Harmony::kRounded;
            default: return Harmony::kFront;
        }
    }
    int tens = static_cast<int>((n / 10) % 10);
    if (tens != 0) {
        switch (tens) {
            case 2:
            case 3:
            case 6:
            case 8: return Harmony::kBack;
            default: return Harmony::kFront;  // tíz, negyven, ötven, hetven, kilencven
        }
    }
    if ((n / 100) % 10 != 0) return Harmony::kBack;      // száz
    if ((n / 1000) % 1000 != 0) return Harmony::kFront;  // ezer
    return Harmony::kBack;                               // millió
}

}  // namespace

std::string YearIn(int year) {
    return std::to_string(year) + (NumberHarmony(year) == Harmony::kBack ? "-ban" : "-ben");
}

std::string YearFrom(int year) {
    return std::to_string(year) + (NumberHarmony(year) == Harmony::kBack ? "-tól" : "-től");
}

std::string YearOutOf(int year) {
    return std::to_string(year) + (NumberHarmony(year) == Harmony::kBack ? "-ból" : "-ből");
}

// Goes from the units upwards like NumberHarmony, but has more endings to tell apart: 1995 gives
// "-ös", 1996 "-os", 1998 "-as", 1980 "-as", 1900 "-as" and 2000 "-es".
std::string NumAdj(int number) {
    std::string out = std::to_string(number);
    // The linking vowel: -as after a back vowel, -ös after öt, -os after hat, else -es;
    // nought and the hundreds take -as, the thousands -es.
    int units = number % 10;
    int tens = (number / 10) % 10;
    if (units == 5) return out + "-ös";
    if (units == 6) return out + "-os";
    if (units == 3 || units == 8) return out + "-as";
    if (units != 0) return out + "-es";
    if (tens == 2 || tens == 3 || tens == 6 || tens == 8) return out + "-as";
    if (tens == 5) return out + "-es";
    if (tens != 0) return out + "-es";
    if ((number / 100) % 10 != 0) return out + "-as";
    // Nought and a round thousand both have zeros in the three places tested so far, so they can
    // be told apart only here: 0 gives "0-s" and 1000 "1000-es".
    if (number == 0) return out + "-s";
    return out + "-es";
}

std::string YearAdj(int year) { return NumAdj(year); }

std::string DayOn(int day) {
    // elsején, másodikán, but tizenkettedikén: the ending follows the ordinal's last word.
    std::string out = std::to_string(day);
    if (day == 1) return out + "-jén";
    // Applies to the 2nd alone. Compound ordinals have another last word, so 12 and 22 must fall
    // through to the general rule, which gives "-én".
    if (day == 2) return out + "-án";
    int units = day % 10;
    // The 20th and 30th have a units digit of 0 and need naming; the 10th, with the same digit,
    // takes "-én".
    bool back = units == 3 || units == 6 || units == 8 || day == 20 || day == 30;
    return out + (back ? "-án" : "-én");
}

std::string Thousands(long number) {
    std::string digits = std::to_string(number < 0 ? -number : number);
    std::string out;
    int count = 0;
    for (size_t i = digits.size(); i > 0; --i) {
        // The space goes in only when a fourth digit is about to follow, so 123 stays whole and
        // 1234567 becomes "1 234 567". The sign is added last and is not counted as a digit.
        if (count == 3) {
            out.insert(out.begin(), ' ');
            count = 0;
        }
        out.insert(out.begin(), digits[i - 1]);
        ++count;
    }
    if (number < 0) out.insert(out.begin(), '-');
    return out;
}

std::string Tenths(int tenths) {
    // The sign is written separately because integer division would lose it for small values: -5
    // has a whole part of 0 and must come out as "-0,5".
    int a = tenths < 0 ? -tenths : tenths;
    return std::string(tenths < 0 ? "-" : "") + std::to_string(a / 10) + "," +
           std::to_string(a % 10);
}

const char* const kMonthNames[12] = {"január",     "február", "március",  "április",
                                     "május",      "június",  "július",   "augusztus",
                                     "szeptember", "október", "november", "december"};
// These are written out in full because the ending follows the vowels of each month. Like the
// other month tables, the array is indexed by month - 1.
const char* const kMonthNamesIn[12] = {"januárban",     "februárban", "márciusban",  "áprilisban",
                                       "májusban",      "júniusban",  "júliusban",   "augusztusban",
                                       "szeptemberben", "októberben", "novemberben", "decemberben"};
const char* const kMonthShort[12] = {"jan.", "febr.", "márc.",  "ápr.", "máj.", "jún.",
                                     "júl.", "aug.",  "szept.", "okt.", "nov.", "dec."};
// Starts with Monday, to match the numbers that Weekday returns.
const char* const kWeekdayNames[7] = {"hétfő",  "kedd",    "szerda",  "csütörtök",
                                      "péntek", "szombat", "vasárnap"};

// The month runs from 1 to 12 and is not checked. The century rule makes February 1900 have 28
// days and February 2000 have 29.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

int DayOfYear(int month, int day) {
    int total = day;
    // Counts in a year of 365 days, since 1998 is not a leap year: 1 March is always 31 + 28 + 1 =
    // day 60.
    for (int m = 1; m < month; ++m) total += DaysInMonth(1998, m);
    return total;
}

int Weekday(int year, int month, int day) {
    // Sakamoto's method gives 0 for Sunday; shift so that Monday is 0.
    static constexpr int kOffsets[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February are counted with the year before, so that a leap day takes effect only
    // from March on.
    if (month < 3) year -= 1;
    int sunday_based = (year + year / 4 - year / 100 + year / 400 + kOffsets[month - 1] + day) % 7;
    // Adding 6 moves Sunday from 0 to 6. For 1 January 1998 the sum is 1997 + 499 - 19 + 4 + 0 + 1
    // = 2482, which leaves 4; (4 + 6) % 7 is 3, a Thursday.
    return (sunday_based + 6) % 7;
}

// ---------------------------------------------------------------------------------------
// Page markup

std::string Ink(int colour) { return std::string("\x01") + static_cast<char>('0' + colour); }

// Ends by going back to ink 0, not to the ink in force before. Coloured text placed inside other
// coloured text therefore ends the outer colour as well.
std::string Coloured(int colour, std::string_view text) {
    return Ink(colour) + std::string(text) + Ink(0);
}

std::string Link(std::string_view target, std::string_view visible) {
    return "\x01'" + std::string(target) + "'" + std::string(visible) + "\x01\x01";
}

std::string LinkToPage(std::string_view target, int page, std::string_view visible) {
    return "\x01'" + std::string(target) + ":" + std::to_string(page) + "'" + std::string(visible) +
           "\x01\x01";
}

std::string LinkToAnchor(std::string_view self, int anchor, std::string_view visible) {
    std::string placeholder = "\x02";
    placeholder += static_cast<char>('A' + anchor / 26);
    placeholder += static_cast<char>('A' + anchor % 26);
    return "\x01'" + std::string(self) + ":" + placeholder + "'" + std::string(visible) +
           "\x01\x01";
}

std::string InlinePicture(std::string_view name) { return "\x01\"" + std::string(name) + "\""; }

int VisibleWidth(std::string_view line) { return MarkupLineWidth(line); }

namespace {

bool StartsWithVowelSound(std::string_view word) {
    if (word.empty()) return false;
    char32_t c = 0;
    DecodeUtf8(word, 0, c);
    switch (ToLower(c)) {
        case 'a':
        case U'á':
        case 'e':
        case U'é':
        case 'i':
        case U'í':
        case 'o':
        case U'ó':
        case U'ö':
        case U'ő':
        case 'u':
        case U'ú':
        case U'ü':
        case U'ű': return true;
        default: break;
    }
    if (c < '0' || c > '9') return false;
    // Numbers as they are read out: egy, ezer and öt begin with a vowel; tíz, tizen- and
    // száz do not.
    size_t digits = 0;
    while (digits < word.size() && word[digits] >= '0' && word[digits] <= '9') ++digits;
    // Öt, ötven, ötszáz and ötezer all start with the vowel, so the length of the number does not
    // matter here.
    if (c == '5') return true;
    if (c != '1') return false;
    // A leading 1 depends on the number of digits: 1 is read egy and 1998 begins with ezer, but 12
    // is tizenkettő and 150 begins with száz.
    return digits == 1 || digits == 4 || digits >= 7;
}

// The definite article is "az" before a vowel: generated sentences put place names,
// patrons and numbers behind a fixed "a", so the article is set right here, once.
std::string FixArticles(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 16);
    size_t copied = 0;
    // Only "a " and "A " can need a "z"; copy the stretches between them whole.
    for (size_t i = text.find(' '); i != std::string_view::npos; i = text.find(' ', i + 1)) {
        // A space at the very start has no article in front of it, and one at the end has no word
        // behind it.
        if (i == 0 || i + 1 >= text.size()) continue;
        char c = text[i - 1];
        if (c != 'a' && c != 'A') continue;
        if (i >= 2) {
            unsigned char before = static_cast<unsigned char>(text[i - 2]);
            // The "a" must stand alone. Bytes from 0x80 up belong to accented letters, and a
            // hyphen marks an ending, so the last letter of "alma" or of "-ba" is not taken for an
            // article.
            bool letter = (before >= 'a' && before <= 'z') || (before >= 'A' && before <= 'Z') ||
                          before >= 0x80 || before == '-';
            if (letter) continue;
        }
        if (!StartsWithVowelSound(text.substr(i + 1))) continue;
        out.append(text.substr(copied, i - copied));
        out += 'z';
        // The space itself is left for the next stretch: "a alma" is copied as "a", then "z", then
        // " alma".
        copied = i;
    }
    out.append(text.substr(copied));
    return out;
}

}  // namespace

std::string ToCodePage(std::string_view utf8_text) {
    // Must come before the conversion, since the vowel test decodes UTF-8. For the same reason
    // text goes through this function once: its output is no longer UTF-8.
    std::string fixed = FixArticles(utf8_text);
    std::string_view utf8 = fixed;
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        size_t run = i;
        while (run < utf8.size() && static_cast<unsigned char>(utf8[run]) < 0x80) ++run;
        // ASCII runs are copied whole. The control bytes of the markup lie in this range, so links
        // and ink changes pass through untouched.
        if (run > i) {
            out.append(utf8.substr(i, run - i));
            i = run;
            continue;
        }
        char32_t c = 0;
        size_t length = DecodeUtf8(utf8, i, c);
        i += length;
        switch (c) {
            // The typographic marks the code page lacks.
            case U'–':
            case U'—': out += '-'; continue;
            case U'„':
            case U'”':
            case U'“': out += '"'; continue;
            case U'’':
            case U'‘': out += '\''; continue;
            case U'…': out += "..."; continue;
            // The Hungarian letters, the bulk of the non-ASCII text, without a table search.
            case U'á': out += '\xA0'; continue;
            case U'é': out += '\x82'; continue;
            case U'í': out += '\xA1'; continue;
            case U'ó': out += '\xA2'; continue;
            case U'ö': out += '\x94'; continue;
            case U'ő': out += '\x93'; continue;
            case U'ú': out += '\xA3'; continue;
            case U'ü': out += '\x81'; continue;
            case U'ű': out += '\x96'; continue;
            default: break;
        }
        std::optional<uint8_t> byte = UnicodeToCodePage(c);
        // A character that the code page lacks becomes one question mark, so it still takes up a
        // cell.
        out += byte ? static_cast<char>(*byte) : '?';
    }
    return out;
}

// Measures the converted text because the conversion can change the width: "…" turns into three
// dots, and an article may gain a "z".
int Width(std::string_view utf8) { return VisibleWidth(ToCodePage(utf8)); }

// Returns the UTF-8 text, not the converted form, so that it can still go through Block::Line.
// Text that is already wider is not cut.
std::string PadTo(std::string_view utf8, int width) {
    std::string out(utf8);
    int missing = width - Width(utf8);
    if (missing > 0) out.append(static_cast<size_t>(missing), ' ');
    return out;
}

std::string PadLeft(std::string_view utf8, int width) {
    int missing = width - Width(utf8);
    std::string out(static_cast<size_t>(std::max(missing, 0)), ' ');
    out += utf8;
    return out;
}

std::string Centred(std::string_view utf8, int width) {
    int missing = width - Width(utf8);
    // Pads on the left only, and an odd remainder is rounded down: 25 cells in a width of 80 get
    // 55 / 2 = 27 spaces in front.
    return std::string(static_cast<size_t>(std::max(missing / 2, 0)), ' ') + std::string(utf8);
}

std::string Columns(const std::vector<std::pair<int, std::string>>& cells) {
    std::string out;
    int column = 0;
    for (const auto& [at, text] : cells) {
        // The first cell starts just where it is told. Later ones keep at least one space from the
        // cell before: if that one ends at column 12 and the next asks for 10, it starts at 13.
        // Cells are expected from left to right.
        int start = std::max(at, column == 0 ? at : column + 1);
        if (start > column) out.append(static_cast<size_t>(start - column), ' ');
        out += text;
        column = start + Width(text);
    }
    return out;
}

namespace {

std::string Repeat(std::string_view piece, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += piece;
    return out;
}

std::string Rule(const Table& table, std::string_view left, std::string_view join,
                 std::string_view right) {
    std::string out(static_cast<size_t>(table.margin), ' ');
    out += left;
    for (size_t i = 0; i < table.widths.size(); ++i) {
        if (i > 0) out += join;
        // The two extra dashes cover the space that Row puts on each side of a cell; changing one
        // without the other would break the alignment of the borders.
        out += Repeat("─", table.widths[i] + 2);
    }
    out += right;
    return out;
}

}  // namespace

std::string Table::Top() const { return Rule(*this, "┌", "┬", "┐"); }
std::string Table::Separator() const { return Rule(*this, "├", "┼", "┤"); }
std::string Table::Bottom() const { return Rule(*this, "└", "┴", "┘"); }

std::string Table::Row(const std::vector<std::string>& cells) const {
    std::string out(static_cast<size_t>(margin), ' ');
    out += "│";
    for (size_t i = 0; i < widths.size(); ++i) {
        // The widths decide the number of columns: missing cells are drawn empty and surplus ones
        // are ignored. A column beyond the end of right_align is set to the left.
        std::string cell = i < cells.size() ? cells[i] : std::string();
        bool right = i < right_align.size() && right_align[i];
        out += ' ';
        out += right ? PadLeft(cell, widths[i]) : PadTo(cell, widths[i]);
        out += " │";
    }
    return out;
}

// ---------------------------------------------------------------------------------------
// Blocks

Block& Block::Line(std::string_view utf8) {
    Part part;
    // Parts hold code-page text from here on, so measuring and layout can work in bytes. A part
    // without the prose flag is never wrapped and counts as one line whatever its width.
    part.text = ToCodePage(utf8);
    parts.push_back(std::move(part));
    return *this;
}

Block& Block::Lines(const std::vector<std::string>& utf8_lines) {
    for (const std::string& line : utf8_lines) Line(line);
    return *this;
}

Block& Block::Blank() { return Line(""); }

// Only stores the paragraph. The line breaks are worked out later by WrapPart, because the width
// may still change while the article is being fitted.
Block& Block::Prose(std::string_view utf8) {
    Part part;
    part.prose = true;
    part.text = ToCodePage(utf8);
    parts.push_back(std::move(part));
    return *this;
}

// Makes a hanging paragraph: first_utf8 opens the first line and each further line starts with
// indent spaces. A three-cell bullet with an indent of 3 lines up.
Block& Block::Item(std::string_view first_utf8, std::string_view utf8, int indent) {
    Part part;
    part.prose = true;
    part.text = ToCodePage(utf8);
    part.first = ToCodePage(first_utf8);
    part.indent = indent;
    parts.push_back(std::move(part));
    return *this;
}

// The first lines of the paragraph wrap at the given width and the rest at the normal one. With 5
// and 40, lines one to five break at 40 cells.
Block& Block::Narrow(std::string_view utf8, int lines, int width) {
    Part part;
    part.prose = true;
    part.text = ToCodePage(utf8);
    part.narrow_lines = lines;
    part.narrow_width = width;
    parts.push_back(std::move(part));
    return *this;
}

// Priority 0 marks a block that is always kept. Other values make it optional, and Fitter offers
// the lower values first.
Block& Article::Add(int blank_before, int priority) {
    Block block;
    block.blank_before = blank_before;
    block.priority = priority;
    blocks.push_back(std::move(block));
    return blocks.back();
}

// A quick estimate without wrapping, with optional blocks counted in and the title and end mark
// left out. Prose of 700 bytes counts as 700 + 2 + 700 / 35 = 722.
int64_t Article::Rough() const {
    int64_t total = 0;
    for (const Block& block : blocks) {
        total += 2 * block.blank_before;
        for (const Part& part : block.parts) {
            int64_t text = static_cast<int64_t>(part.text.size() + part.first.size());
            // A wrapped paragraph gains a line end every 70 bytes or so.
            total += text + 2 + (part.prose ? text / 35 : 0);
        }
    }
    return total;
}

Block& Article::Heading(std::string_view utf8, int blank_before, int priority) {
    // The heading is the first part of the block that is returned. What the caller adds to it is
    // therefore kept or dropped together with its heading.
    Block& block = Add(blank_before, priority);
    block.Line(Coloured(4, utf8));
    return block;
}

// ---------------------------------------------------------------------------------------
// Wrapping

namespace {

struct Token {
    size_t begin = 0;
    size_t end = 0;
    int width = 0;
};

// Words of a paragraph: split at spaces, except inside a link's visible text, which stays in
// one piece so that a link never crosses a line end. A word's bytes take in the markup in
// front of it and within it; its width is the cells the markup reader draws for it.
std::vector<Token> Tokenize(std::string_view text) {
    std::vector<Token> tokens;
    bool open = false;
    bool in_link = false;
    size_t after_last_run = 0;  // markup lies between the runs: a word it opens starts here
    VisitMarkupLine(text, [&](const MarkupToken& token, size_t offset) {
        switch (token.kind) {
            case MarkupKind::kText:
                for (size_t k = 0; k < token.text.size(); ++k) {
                    // A space inside a link is an ordinary character of the word. A link wider
                    // than the line therefore stays whole and runs over the limit.
                    if (token.text[k] == ' ' && !in_link) {
                        if (open) tokens.back().end = offset + k;
                        open = false;
                        continue;
                    }
                    if (!open) tokens.push_back(Token{.begin = offset + k});
                    open = true;
                    ++tokens.back().width;
                }
                after_last_run = offset + token.text.size();
                break;
            case MarkupKind::kLinkStart:
            case MarkupKind::kLinkEnd:
            case MarkupKind::kInk:
            case MarkupKind::kPicture:
                // Markup can open a word before any letter is seen. In "foo " followed by an ink
                // change and "bar", the word begins right after the space, so the ink bytes travel
                // with "bar" to the next line.
                if (!open) tokens.push_back(Token{.begin = after_last_run});
                open = true;
                if (token.kind == MarkupKind::kLinkStart) in_link = true;
                if (token.kind == MarkupKind::kLinkEnd) in_link = false;
                break;
            default: break;
        }
    });
    // The last word reaches to the end of the text, which takes in a closing ink change or link
    // end behind its last letter.
    if (open) tokens.back().end = text.size();
    return tokens;
}

// Lays out one prose part at `width`; calls emit(line) for each line when given.
// Lays out one prose part at `width`. With an emitter the lines are built and handed over;
// without one only their count and bytes are reckoned, which is all the fitting needs.
template <bool kBuild, typename Emit>
void WrapPart(const Part& part, int width, Emit&& emit, int& lines, int64_t& bytes) {
    // A part with a width of its own ignores the one being tried, so the search in FindSelection
    // does not re-wrap it.
    int w = part.width > 0 ? part.width : width;
    std::vector<Token> tokens = Tokenize(part.text);
    std::string line;
    if (kBuild) line = part.first;
    // Counted alongside the line in both modes and must equal its length when it is built. If the
    // two drifted apart, the entry would no longer match the size that Fitter planned for.
    size_t line_bytes = part.first.size();
    int line_width = VisibleWidth(part.first);
    bool line_has_word = false;
    int line_number = 0;
    auto limit = [&]() { return line_number < part.narrow_lines ? part.narrow_width : w; };
    auto flush = [&]() {
        ++lines;
        // Adds to the caller's totals rather than setting them, so the parts of a block sum up.
        // The 2 is the line end that Compose writes.
        bytes += static_cast<int64_t>(line_bytes) + 2;
        if (kBuild) {
            emit(line);
            line.assign(static_cast<size_t>(part.indent), ' ');
        }
        ++line_number;
        line_bytes = static_cast<size_t>(part.indent);
        line_width = part.indent;
        line_has_word = false;
    };
    for (const Token& token : tokens) {
        int needed = token.width + (line_has_word ? 1 : 0);
        // Breaks only when the line already holds a word, so a word that is too wide gets a line
        // to itself instead of looping. With a limit of 70 and 66 cells used, a word of 4 needs 5
        // with its space, makes 71 and moves down.
        if (line_has_word && line_width + needed > limit()) flush();
        if (line_has_word) {
            if (kBuild) line += ' ';
            ++line_bytes;
            ++line_width;
        }
        if (kBuild) {
            size_t at = line.size();
            line.append(part.text, token.begin, token.end - token.begin);
            for (size_t k = at; k < line.size(); ++k) {
                // Tokenize does not split at this byte, so it holds two words together on one
                // line. Here it becomes a plain space of the same length, which keeps the byte
                // count right.
                if (line[k] == '\x03') line[k] = ' ';
            }
        }
        line_bytes += token.end - token.begin;
        line_width += token.width;
        line_has_word = true;
    }
    // Text without words still yields one line, so that the opening in part.first is not lost.
    if (line_has_word || line_number == 0) flush();
}

struct Measure {
    int lines = 0;
    int64_t bytes = 0;
};

// Has to agree with EmitBlock line for line, with two bytes added for each line end, since the
// selection is made from these figures alone.
Measure MeasureBlock(const Block& block, int width) {
    Measure m;
    m.lines = block.blank_before;
    m.bytes = 2 * block.blank_before;
    for (const Part& part : block.parts) {
        if (part.prose) {
            WrapPart<false>(
                part, width, [](const std::string&) {}, m.lines, m.bytes);
        } else {
            ++m.lines;
            m.bytes += static_cast<int64_t>(part.text.size()) + 2;
        }
    }
    return m;
}

void EmitBlock(const Block& block, int width, std::vector<std::string>& out) {
    for (int i = 0; i < block.blank_before; ++i) out.emplace_back();
    // WrapPart needs somewhere to count; the totals are not used here because the measuring has
    // been done before.
    int lines = 0;
    int64_t bytes = 0;
    for (const Part& part : block.parts) {
        if (part.prose) {
            WrapPart<true>(
                part, width, [&out](const std::string& line) { out.push_back(line); }, lines,
                bytes);
        } else {
            out.push_back(part.text);
        }
    }
}

// Tells FindSelection which way to go: narrower columns bring more lines, wider ones fewer.
// Overfull means that the fixed blocks alone exceed the bytes; wider columns are tried then too,
// as they save line ends.
enum class Verdict { kFits, kNeedsMoreLines, kNeedsFewerLines, kOverfull };

struct Selection {
    std::vector<char> keep;
    int lines = 0;
    int64_t bytes = 0;
    // Negative when the fixed blocks alone are over the budget.
    int64_t spare = 0;  // bytes still to be made up
    Verdict verdict = Verdict::kFits;
    int width = 0;
};

struct Fitter {
    const Article& article;
    // Bytes for the body alone; the title line and the end mark have been taken off already.
    int64_t budget = 0;
    int min_lines = 0;
    int max_lines = 0;
    std::vector<int> optional_order;
    std::vector<Measure> measures;

    Fitter(const Article& a, int64_t body_budget, int lo, int hi)
        : article(a), budget(body_budget), min_lines(lo), max_lines(hi) {
        for (size_t i = 0; i < article.blocks.size(); ++i) {
            if (article.blocks[i].priority != 0) optional_order.push_back(static_cast<int>(i));
        }
        // The stable sort keeps optional blocks of equal priority in the order of the article, so
        // the earlier one is offered space first.
        std::stable_sort(optional_order.begin(), optional_order.end(), [this](int x, int y) {
            return article.blocks[static_cast<size_t>(x)].priority <
                   article.blocks[static_cast<size_t>(y)].priority;
        });
    }

    // Keeps every fixed block and as many optional ones as bytes and lines allow, at width.
    Selection Select(int width, int64_t reserve) {
        Selection s;
        s.width = width;
        s.keep.assign(article.blocks.size(), 0);
        measures.resize(article.blocks.size());
        for (size_t i = 0; i < article.blocks.size(); ++i) {
            measures[i] = MeasureBlock(article.blocks[i], width);
            if (article.blocks[i].priority == 0) {
                s.keep[i] = 1;
                s.lines += measures[i].lines;
                s.bytes += measures[i].bytes;
            }
        }
        // If the fixed blocks alone break a limit, the optional ones are not considered. Too many
        // bytes takes precedence over too many lines.
        if (s.bytes > budget || s.lines > max_lines) {
            s.verdict = s.bytes > budget ? Verdict::kOverfull : Verdict::kNeedsFewerLines;
            s.spare = budget - s.bytes;
            return s;
        }
        bool refused_for_lines = false;
        for (int index : optional_order) {
            const Measure& m = measures[static_cast<size_t>(index)];
            // Goes on after a block that is too big, since a smaller one of lower rank may still
            // fit. The reserve is held back from optional blocks only.
            if (s.bytes + m.bytes > budget - reserve) continue;
            if (s.lines + m.lines > max_lines) {
                refused_for_lines = true;
                continue;
            }
            s.keep[static_cast<size_t>(index)] = 1;
            s.lines += m.lines;
            s.bytes += m.bytes;
        }
        s.spare = budget - s.bytes;
        if (s.lines < min_lines) {
            s.verdict = Verdict::kNeedsMoreLines;
        } else if (refused_for_lines && s.spare > std::max<int64_t>(96, 2 * s.lines)) {
            s.verdict = Verdict::kNeedsFewerLines;
        } else {
            s.verdict = Verdict::kFits;
        }
        return s;
    }
};

constexpr int kNarrowest = 30;

// Checks the hard limits only. A selection may pass here although its verdict asks for fewer lines
// because of much spare space, which Compose can pad.
bool LinesFit(const Fitter& fitter, const Selection& s) {
    return s.bytes <= fitter.budget && s.lines >= fitter.min_lines && s.lines <= fitter.max_lines;
}

Selection FindSelection(Fitter& fitter, int start_width) {
    Selection first = fitter.Select(start_width, 0);
    if (first.verdict == Verdict::kFits) return first;
    // A line or two short: blank lines cost two bytes each and change nothing else.
    if (first.verdict == Verdict::kNeedsMoreLines &&
        2 * (fitter.min_lines - first.lines) <= first.spare &&
        fitter.min_lines - first.lines <= 3) {
        return first;
    }
    Selection best = first;
    // The search moves in one direction only, one column at a time, and stops as soon as the
    // verdict changes.
    int step = first.verdict == Verdict::kNeedsMoreLines ? -1 : +1;
    for (int w = start_width + step; w >= kNarrowest && w <= kScreenColumns; w += step) {
        Selection s = fitter.Select(w, 0);
        if (s.verdict == Verdict::kFits) return s;
        if (s.verdict != first.verdict) {
            // Passed the point where it would fit: take whichever side has its lines right.
            if (LinesFit(fitter, s)) return s;
            break;
        }
        best = s;
    }
    if (LinesFit(fitter, best)) return best;
    // No width fits: keep room for blank lines, which bring lines at two bytes each.
    if (best.verdict == Verdict::kNeedsMoreLines) {
        int64_t reserve = 0;
        // Each round holds back two bytes for every line still missing and selects again. That can
        // drop a block and leave more lines missing, so the reserve grows from round to round, six
        // times at most.
        for (int round = 0; round < 6; ++round) {
            int missing = fitter.min_lines - best.lines;
            if (missing <= 0 || 2 * missing <= best.spare) break;
            reserve += 2 * missing;
            best = fitter.Select(best.width, reserve);
        }
    }
    return best;
}

}  // namespace

std::string Compose(const Article& article, uint32_t size, uint16_t pages) {
    const std::string title = ToCodePage(article.title);
    // What is left after the title, its line end and the end mark. It is signed, so a title longer
    // than the entry gives a negative budget and not a huge one.
    const int64_t budget = static_cast<int64_t>(size) - static_cast<int64_t>(title.size()) - 2 -
                           (article.end_mark ? 1 : 0);
    const int page_count = std::max<int>(pages, 1);
    // The fewest lines that reach the last page. With 20 lines to a page and 3 pages, the range is
    // 41 to 60, or to 59 with an end mark.
    const int min_lines = kPageLines * (page_count - 1) + 1;
    // With the end mark behind the last line, a last line that ends a page would leave a
    // page holding nothing but that mark; so the last page is never quite full.
    const int max_lines = kPageLines * page_count - (article.end_mark ? 1 : 0);

    Fitter fitter(article, budget, min_lines, max_lines);
    Selection chosen = FindSelection(fitter, article.width);

    // Lay out the chosen blocks; note where the anchored ones begin.
    std::vector<std::string> lines;
    lines.reserve(static_cast<size_t>(chosen.lines) + 32);
    std::vector<std::pair<int, int>> anchors;  // anchor, page
    int pending_anchor_page = -1;
    std::vector<int> unplaced;
    for (size_t i = 0; i < article.blocks.size(); ++i) {
        const Block& block = article.blocks[i];
        if (!chosen.keep[i]) {
            // A dropped block cannot be linked to, so its anchor waits for the next block that is
            // kept. Links to it then lead to what follows in its place.
            if (block.anchor >= 0) unplaced.push_back(block.anchor);
            continue;
        }
        // Skips the blank lines in front, so the page is that of the first real line. With 20
        // lines to a page, 19 lines so far and one blank, the block begins at index 20 and so on
        // page 2.
        size_t first_line = lines.size() + static_cast<size_t>(block.blank_before);
        int page = static_cast<int>(first_line / kPageLines) + 1;
        for (int anchor : unplaced) anchors.emplace_back(anchor, page);
        unplaced.clear();
        if (block.anchor >= 0) anchors.emplace_back(block.anchor, page);
        EmitBlock(block, chosen.width, lines);
        pending_anchor_page = page;
    }
    // Anchors dropped after the last kept block go to the page where that block begins, or to page
    // 1 if nothing was kept.
    for (int anchor : unplaced) anchors.emplace_back(anchor, std::max(pending_anchor_page, 1));

    // Too few lines even at the narrowest width: blank lines before the later blocks.
    int64_t spare = chosen.spare;
    int missing = min_lines - static_cast<int>(lines.size());
    if (missing > 0) {
        // Each blank line costs its line end of two bytes, so no more are added than the spare
        // bytes pay for.
        int64_t affordable = std::max<int64_t>(spare / 2, 0);
        int add = static_cast<int>(std::min<int64_t>(missing, affordable));
        // The blanks go in as one run just ahead of the last line, so that the article still ends
        // in text and the lines before keep their pages.
        lines.insert(lines.end() - std::min<size_t>(lines.size(), 1), static_cast<size_t>(add),
                     std::string());
        spare -= 2 * add;
    }

    // Fill in the page numbers of links into the article.
    if (!anchors.empty()) {
        for (std::string& line : lines) {
            size_t at = line.find('\x02');
            while (at != std::string::npos && at + 2 < line.size()) {
                int anchor = (line[at + 1] - 'A') * 26 + (line[at + 2] - 'A');
                // An anchor that no block carries leads to page 1. The loop below runs on after a
                // match, so the last block with a given anchor wins.
                int page = 1;
                for (const auto& [id, p] : anchors) {
                    if (id == anchor) page = p;
                }
                char digits[8];
                std::snprintf(digits, sizeof digits, "%3d", page);
                // Replaces the three bytes written by LinkToAnchor with three characters, padded
                // on the left: page 7 becomes two spaces and a 7. The line keeps its length, and
                // the spare count stays right.
                line.replace(at, 3, digits, 3);
                at = line.find('\x02', at + 3);
            }
        }
    }

    // Make up the remaining bytes with trailing spaces, one per line per round, from the end.
    for (int round = 0; spare > 0 && round < kScreenColumns; ++round) {
        bool placed = false;
        for (size_t i = lines.size(); i > 0 && spare > 0; --i) {
            std::string& line = lines[i - 1];
            if (VisibleWidth(line) < kScreenColumns) {
                line += ' ';
                --spare;
                placed = true;
            }
        }
        if (!placed) break;
    }

    std::string out;
    out.reserve(size);
    out += title;
    out += "\r\n";
    for (const std::string& line : lines) {
        out += line;
        out += "\r\n";
    }
    if (article.end_mark) out += '\x1A';
    // Whatever could not be placed (only when the article cannot fit at all) is cut or
    // padded at the very end, so that the entry keeps its size in every case.
    if (out.size() > size) out.resize(size);
    // The extra spaces go in front of the closing bytes: before the end mark, or before the last
    // line end when there is no mark, so the entry still ends as it should.
    size_t tail = article.end_mark ? 1 : 2;
    if (out.size() < size && out.size() >= tail) {
        out.insert(out.size() - tail, size - out.size(), ' ');
    }
    return out;
}

// Tries page counts under the same budget and line limits that Compose works with. A change to
// those sums in one function has to be made in the other as well.
uint16_t NaturalPages(const Article& article, uint32_t size) {
    const std::string title = ToCodePage(article.title);
    const int64_t budget = static_cast<int64_t>(size) - static_cast<int64_t>(title.size()) - 2 -
                           (article.end_mark ? 1 : 0);
    // Leaves the number of lines practically open, so that bytes alone decide which blocks are
    // taken and the resulting length shows the natural page count.
    Fitter open(article, budget, 0, 1 << 28);
    Selection s = open.Select(article.width, 0);
    // With an end mark, content that just fills its pages needs another one: at 20 lines to a
    // page, 40 lines make 3 pages with the mark and 2 without.
    int natural =
        !article.end_mark ? (s.lines + kPageLines - 1) / kPageLines : s.lines / kPageLines + 1;
    // Where the content ends right at a page's end, one page fewer or one more both need
    // a change of layout; take whichever leaves less to pad.
    uint16_t best = static_cast<uint16_t>(std::max(natural, 1));
    int64_t best_spare = -1;
    // The natural count comes first so that it can win at once. If none of the three fits, it is
    // returned all the same.
    for (int pages : {natural, natural - 1, natural + 1}) {
        if (pages < 1) continue;
        int lo = kPageLines * (pages - 1) + 1;
        int hi = kPageLines * pages - (article.end_mark ? 1 : 0);
        Fitter fitter(article, budget, lo, hi);
        Selection t = FindSelection(fitter, article.width);
        if (!LinesFit(fitter, t)) continue;
        // The page count the content takes by itself wins unless it leaves much to pad.
        if (pages == natural && t.spare <= std::max<int64_t>(64, budget / 100)) return best;
        if (best_spare < 0 || t.spare < best_spare) {
            best_spare = t.spare;
            best = static_cast<uint16_t>(pages);
        }
    }
    return best;
}

// Measures the article with every optional block kept, at its own width. Unlike Rough it wraps the
// prose, so the bytes are exact for that width; the title counts towards the bytes but not the
// lines.
Extent FullExtent(const Article& article) {
    Extent extent;
    extent.bytes =
        static_cast<int64_t>(ToCodePage(article.title).size()) + 2 + (article.end_mark ? 1 : 0);
    for (const Block& block : article.blocks) {
        Measure m = MeasureBlock(block, article.width);
        extent.bytes += m.bytes;
        extent.lines += m.lines;
    }
    return extent;
}

// Asks the markup reader to count the pages of a finished entry, independently of the line sums in
// Compose.
int ViewerPageCount(std::string_view entry) { return CountMarkupPages(entry); }

}  // namespace karvonel::demo::text
