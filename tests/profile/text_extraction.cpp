/*
 * Collects the string literals that C++ and QML or JavaScript sources pass to translation lookups,
 * working on tokens and not on a full parse. Lexer drops comments and decodes literals, isLookup
 * picks the calls that count, and the extractLookedUpTexts for a single source gathers the
 * literals from their text arguments. The overload for a directory runs that over a source tree
 * and keeps the first place each text is used. The qml flag goes through all these steps and
 * decides the quoting rules, the accepted call names and how literals are joined.
 */
#include "text_extraction.hpp"

#include "core/atomic_file.hpp"

#include <algorithm>
#include <map>

namespace parlorix::testing {

namespace {

// Literals are stored decoded, so that they can be compared with the text a program holds at run
// time. Numbers and skipped quotes become the placeholders "0" and "'".
struct Token {
    enum class Kind { name, literal, other } kind;
    std::string text; // the name, the decoded literal, or the punctuation
    std::size_t line;
};

bool isNameStart(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool isNameChar(char c)
{
    return isNameStart(c) || (c >= '0' && c <= '9');
}

// The -1 for anything else is what ends a run of hex digits in the escapes below.
int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Encodes one code point in one to four bytes. For U+00FA the first byte is 0xC0 | 3 = 0xC3 and
// the second 0x80 | 0x3A = 0xBA.
void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Works in a single pass: the position is not reset, so a second call of tokens() would find
// nothing. It keeps a view of the source, which must outlive it.
class Lexer {
public:
    Lexer(std::string_view s, bool qml) : s_(s), qml_(qml) {}

    std::vector<Token> tokens()
    {
        std::vector<Token> out;
        while (i_ < s_.size()) {
            const char c = s_[i_];
            if (c == '\n') {
                ++line_;
                ++i_;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++i_;
            } else if (s_.substr(i_, 2) == "//") {
                while (i_ < s_.size() && s_[i_] != '\n') ++i_;
            } else if (s_.substr(i_, 2) == "/*") {
                // A comment that is not closed swallows the rest of the source.
                const auto end = s_.find("*/", i_ + 2);
                advanceTo(end == std::string_view::npos ? s_.size() : end + 2);
            } else if (c == '"' || (qml_ && c == '\'')) {
                // Noted before quoted() moves line_, so that a literal spanning lines is reported
                // where it starts.
                const std::size_t line = line_;
                out.push_back({Token::Kind::literal, quoted(c), line});
            } else if (c == '\'' || (qml_ && c == '`')) {
                // A C++ character literal or a JavaScript template: never a looked-up text.
                const std::size_t line = line_;
                // The result is dropped, but the call is needed to step over quotes or slashes
                // inside, which would otherwise be read as code.
                quoted(c);
                out.push_back({Token::Kind::other, "'", line});
            } else if (isNameStart(c)) {
                const std::size_t start = i_;
                while (i_ < s_.size() && isNameChar(s_[i_])) ++i_;
                const std::string_view name = s_.substr(start, i_ - start);
                // An encoding or raw prefix counts only when it touches the quote. Without this, R
                // would become a name and the raw text would be read with escapes.
                if (!qml_ && i_ < s_.size() && s_[i_] == '"' && name.ends_with('R') &&
                    (name == "R" || name == "LR" || name == "uR" || name == "UR" || name == "u8R")) {
                    const std::size_t line = line_;
                    out.push_back({Token::Kind::literal, raw(), line});
                } else if (!qml_ && i_ < s_.size() && s_[i_] == '"' &&
                           (name == "L" || name == "u" || name == "U" || name == "u8")) {
                    const std::size_t line = line_;
                    out.push_back({Token::Kind::literal, quoted('"'), line});
                } else {
                    out.push_back({Token::Kind::name, std::string(name), line_});
                }
            } else if (c >= '0' && c <= '9') {
                // A number, with its digit separators (1'000) and suffixes.
                while (i_ < s_.size() && (isNameChar(s_[i_]) || s_[i_] == '.' ||
                                          (!qml_ && s_[i_] == '\'' && i_ + 1 < s_.size() && isNameChar(s_[i_ + 1]))))
                    ++i_;
                // The separator in 1'000 had to be consumed with the number; left alone, it would
                // open a character literal and hide the code after it.
                out.push_back({Token::Kind::other, "0", line_});
            } else if (!qml_ && s_.substr(i_, 2) == "::") {
                out.push_back({Token::Kind::other, "::", line_});
                i_ += 2;
            } else if (s_.substr(i_, 2) == "->") {
                // Kept as one token so that isLookup finds the whole arrow right before a member
                // name.
                out.push_back({Token::Kind::other, "->", line_});
                i_ += 2;
            } else {
                out.push_back({Token::Kind::other, std::string(1, c), line_});
                ++i_;
            }
        }
        return out;
    }

private:
    // Jumps ahead while keeping line_ correct; end must lie between i_ and the end of the source.
    void advanceTo(std::size_t end)
    {
        line_ += static_cast<std::size_t>(std::count(s_.begin() + static_cast<std::ptrdiff_t>(i_),
                                                     s_.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
        i_ = end;
    }

    // At the opening quote; returns the decoded text and leaves i_ after the closing quote.
    std::string quoted(char quote)
    {
        std::string out;
        char32_t highSurrogate = 0;
        ++i_;
        while (i_ < s_.size() && s_[i_] != quote) {
            char c = s_[i_++];
            if (c == '\n') ++line_;
            // Ordinary bytes are copied unchanged, so UTF-8 text passes through; a backslash that
            // is the last character of the source is kept as well.
            if (c != '\\' || i_ >= s_.size()) {
                out += c;
                continue;
            }
            c = s_[i_++];
            char32_t cp = 0;
            int digits = 0;
            switch (c) {
            case 'n': out += '\n'; continue;
            case 't': out += '\t'; continue;
            case 'r': out += '\r'; continue;
            case '0':
            case '1':
            case '2':
            case '3':
            case '4':
            case '5':
            case '6':
            case '7': {
                cp = static_cast<char32_t>(c - '0');
                // At most two more digits, three in all: \101 gives 1, then 8, then 65, the letter
                // A.
                for (int k = 0; k < 2 && i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '7'; ++k)
                    cp = cp * 8 + static_cast<char32_t>(s_[i_++] - '0');
                out += static_cast<char>(cp);
                continue;
            }
            case 'x':
                while (i_ < s_.size() && hexValue(s_[i_]) >= 0) cp = cp * 16 + static_cast<char32_t>(hexValue(s_[i_++]));
                // Adds one byte and not an encoded code point, so text spelled as UTF-8 bytes
                // comes out as those same bytes.
                out += static_cast<char>(cp);
                continue;
            case 'u': digits = 4; break;
            case 'U': digits = 8; break;
            case '\n': ++line_; continue; // a line continuation
            // Escaped quotes and backslashes end up here. Having consumed them together with their
            // backslash keeps \" from closing the literal.
            default: out += c; continue;
            }
            for (int k = 0; k < digits && i_ < s_.size() && hexValue(s_[i_]) >= 0; ++k)
                cp = cp * 16 + static_cast<char32_t>(hexValue(s_[i_++]));
            if (cp >= 0xD800 && cp < 0xDC00) {
                highSurrogate = cp; // JavaScript spells one character past U+FFFF as two escapes
                continue;
            }
            if (cp >= 0xDC00 && cp < 0xE000 && highSurrogate) {
                cp = 0x10000 + ((highSurrogate - 0xD800) << 10) + (cp - 0xDC00);
            }
            highSurrogate = 0;
            appendUtf8(out, cp);
        }
        // Steps over the closing quote. If there was none, i_ ends up past the end of the source,
        // which stops the loop in tokens().
        ++i_;
        return out;
    }

    // At the quote of R"delim( ... )delim".
    std::string raw()
    {
        const auto open = s_.find('(', i_);
        // The closing mark repeats the delimiter: for R"x(a)x" it is )x", so a plain )" inside the
        // text does not end it. Escapes are left undecoded, as the language requires.
        const std::string end = ')' + std::string(s_.substr(i_ + 1, open - i_ - 1)) + '"';
        const auto close = s_.find(end, open);
        const std::string text(s_.substr(open + 1, close - open - 1));
        advanceTo(close == std::string_view::npos ? s_.size() : close + end.size());
        return text;
    }

    std::string_view s_;
    bool qml_;
    std::size_t i_ = 0;
    // Counted from 1, as editors do.
    std::size_t line_ = 1;
};

// Tells whether token i is the name of a lookup call, which must be followed directly by an
// opening parenthesis.
bool isLookup(const std::vector<Token>& t, std::size_t i, bool qml)
{
    if (t[i].kind != Token::Kind::name || i + 1 >= t.size() || t[i + 1].text != "(") return false;
    const std::string& name = t[i].text;
    const bool member = i >= 1 && (t[i - 1].text == "." || t[i - 1].text == "->");
    if (!qml) {
        // Members are left out, so p->tr( does not count, while a call qualified with :: does.
        return (name == "tr" || name == "trf" || name == "trn" || name == "trNoop") && !member;
    }
    if (name == "qsTr" || name == "QT_TR_NOOP" || name == "qsTrNoOp") return !member;
    // In QML these three names count only as members of UiKit, whose name stands two tokens back,
    // before the dot.
    return (name == "tr" || name == "trf" || name == "trn") && member && i >= 2 && t[i - 2].text == "UiKit";
}

} // namespace

// Takes literals at any nesting depth of a text argument, so tr(on ? "On" : "Off") yields two
// texts. A text built from several literals carries the line of the first.
std::vector<ExtractedText> extractLookedUpTexts(std::string_view source, bool qml)
{
    const std::vector<Token> t = Lexer(source, qml).tokens();
    std::vector<ExtractedText> out;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (!isLookup(t, i, qml)) continue;
        // A counted text (trn) is given the count first, then its two forms.
        const bool counted = t[i].text == "trn";
        // Numbers the text arguments from 0; -1 stands for the count. In trn(n, "a", "b") the
        // first comma moves to 0 and the second to 1, so both forms are taken.
        int argument = counted ? -1 : 0;
        int depth = 0;
        bool joining = false; // the next literal continues the last text
        for (std::size_t j = i + 2; j < t.size(); ++j) {
            const Token& tok = t[j];
            if (tok.kind == Token::Kind::literal && argument >= 0) {
                if (joining && !out.empty()) {
                    out.back().text += tok.text;
                } else {
                    out.push_back({tok.text, tok.line});
                }
                // Adjacent C++ literals are one text, so the next token may continue this one; any
                // token other than a literal clears the flag again.
                joining = !qml;
                continue;
            }
            // In QML the plus sign plays that part: "a" + "b" becomes "ab", but a variable on
            // either side keeps the pieces apart.
            const bool plusBetweenLiterals = qml && tok.text == "+" && j >= 1 && j + 1 < t.size() &&
                                             t[j - 1].kind == Token::Kind::literal &&
                                             t[j + 1].kind == Token::Kind::literal;
            joining = plusBetweenLiterals;
            if (plusBetweenLiterals) continue;
            if (tok.text == "(" || tok.text == "[" || tok.text == "{") {
                ++depth;
            } else if (tok.text == ")" || tok.text == "]" || tok.text == "}") {
                // At depth 0 this bracket closes the lookup call itself; otherwise only an inner
                // one ends.
                if (depth-- == 0) break;
            } else if (tok.text == "," && depth == 0) {
                // Later arguments are values to fill in, not texts to look up, so the scan stops
                // there.
                if (++argument > (counted ? 1 : 0)) break;
                joining = false;
            }
        }
    }
    return out;
}

std::vector<SourceText> extractLookedUpTexts(const std::filesystem::path& root)
{
    // Ordered by text, which makes the result sorted and free of duplicates.
    std::map<std::string, std::string> firstUse;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    // Directory iteration has no fixed order; sorting makes the reported first use the same on
    // every run and machine.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        const auto ext = path.extension();
        const bool qml = ext == ".qml" || ext == ".js";
        if (!qml && ext != ".cpp" && ext != ".hpp" && ext != ".h") continue;
        const auto text = readFile(path);
        // A file that cannot be read is passed over without an error, so its texts are simply
        // absent from the result.
        if (!text) continue;
        for (auto& found : extractLookedUpTexts(*text, qml)) {
            if (found.text.empty()) continue;
            // emplace leaves an existing entry alone, so the first use in path order wins.
            firstUse.emplace(std::move(found.text), std::filesystem::relative(path, root).string() + ":" +
                                                        std::to_string(found.line));
        }
    }
    std::vector<SourceText> out;
    for (auto& [text, where] : firstUse) out.push_back({text, where});
    return out;
}

} // namespace parlorix::testing
