/*
 * Parses the text form of a window definition into a DfmObject tree. Lexer splits the text into
 * tokens and tracks the line for messages. Parser keeps exactly one token ahead in FToken and
 * descends from the root object through settings, values and child objects. Binary values are read
 * past the token stream: on '{' the parser has the lexer read hex digits directly. Every error
 * raises EStreamError naming its line.
 */
#include "DefinitionText.h"

#include "ComponentStreamWriter.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace {

enum class TokenKind { Name, Integer, Real, String, Symbol, End };

struct Token {
    TokenKind Kind = TokenKind::End;
    std::string Text; // a string's value; the spelling of any other token
    int64_t Integer = 0;
    // The line where the token begins, after any blanks before it.
    int Line = 1;
};

[[noreturn]] void Fail(int line, const std::string& message)
{
    throw EStreamError("definition text, line " + std::to_string(line) + ": " + message);
}

// Only ASCII letters and the underscore count, so any byte above 127 is an unexpected character.
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<uint8_t> HexDigit(char c)
{
    if (IsDigit(c))
        return static_cast<uint8_t>(c - '0');
    if (c >= 'A' && c <= 'F')
        return static_cast<uint8_t>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f')
        return static_cast<uint8_t>(c - 'a' + 10);
    return std::nullopt;
}

// Printable ASCII is shown quoted and any other byte by its code, so a tab appears as #9.
std::string Shown(char c)
{
    const auto code = static_cast<unsigned char>(c);
    if (code >= 0x20 && code < 0x7F)
        return {'\'', c, '\''};
    std::string shown = "#";
    shown += std::to_string(code);
    return shown;
}

bool SameWord(std::string_view a, std::string_view b)
{
    // Lowers ASCII letters only, so keywords, True and False match in any case.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
               return lower(x) == lower(y);
           });
}

class Lexer {
public:
    explicit Lexer(std::string_view text) : FText(text) {}

    // At the end of the text this returns an End token carrying the last line, and keeps returning
    // one on each further call.
    Token Next()
    {
        SkipBlanks();
        Token token;
        token.Line = FLine;
        if (AtEnd())
            return token;
        const char c = FText[FPos];
        if (IsLetter(c)) {
            token.Kind = TokenKind::Name;
            while (!AtEnd() && (IsLetter(FText[FPos]) || IsDigit(FText[FPos])))
                token.Text += FText[FPos++];
        } else if (IsDigit(c) || c == '-') {
            ReadNumber(token);
        } else if (c == '\'' || c == '#') {
            token.Kind = TokenKind::String;
            token.Text = ReadString();
        } else if (std::string_view(":=.,[](){}").find(c) != std::string_view::npos) {
            token.Kind = TokenKind::Symbol;
            token.Text = std::string(1, c);
            ++FPos;
        } else {
            Fail(FLine, "unexpected character " + Shown(c));
        }
        return token;
    }

    // The bytes of a binary value, read right after its '{' up to and including the '}'.
    DfmBinary ReadHex()
    {
        // Kept so that an unclosed value is reported on the line where it began.
        const int startLine = FLine;
        DfmBinary bytes;
        std::optional<uint8_t> high;
        for (;;) {
            // Blanks are skipped between any two digits, so "4 F" and "4F" give the same byte.
            SkipBlanks();
            if (AtEnd())
                Fail(startLine, "binary value without its closing '}'");
            const char c = FText[FPos++];
            if (c == '}')
                break;
            const auto digit = HexDigit(c);
            if (!digit)
                Fail(FLine, "bad hex digit " + Shown(c) + " in a binary value");
            if (high) {
                // Two digits make one byte, high nibble first: '4' then 'f' gives 0x4F.
                bytes.push_back(static_cast<uint8_t>(*high << 4 | *digit));
                high.reset();
            } else {
                high = digit;
            }
        }
        // A lone digit left over when '}' arrives is refused.
        if (high)
            Fail(FLine, "odd number of hex digits in a binary value");
        return bytes;
    }

private:
    bool AtEnd() const { return FPos == FText.size(); }

    void SkipBlanks()
    {
        while (!AtEnd() && (FText[FPos] == ' ' || FText[FPos] == '\t' || FText[FPos] == '\r' || FText[FPos] == '\n')) {
            // Lines are counted by LF alone, so CRLF and LF texts number their lines alike.
            if (FText[FPos] == '\n')
                ++FLine;
            ++FPos;
        }
    }

    std::string_view Digits()
    {
        const size_t start = FPos;
        while (!AtEnd() && IsDigit(FText[FPos]))
            ++FPos;
        return FText.substr(start, FPos - start);
    }

    void ReadNumber(Token& token)
    {
        const size_t start = FPos;
        if (FText[FPos] == '-')
            ++FPos;
        // Digits() consumes what it returns, so this check also moves past the digits.
        if (Digits().empty())
            Fail(FLine, "'-' without a number");
        bool real = false;
        // A '.' counts as a decimal point only with a digit after it. Thus "5." is integer 5
        // followed by the symbol '.'.
        if (FPos + 1 < FText.size() && FText[FPos] == '.' && IsDigit(FText[FPos + 1])) {
            ++FPos;
            Digits();
            real = true;
        }
        // An exponent makes the number real even without a point, as in 1e3.
        if (!AtEnd() && (FText[FPos] == 'e' || FText[FPos] == 'E')) {
            ++FPos;
            if (!AtEnd() && (FText[FPos] == '+' || FText[FPos] == '-'))
                ++FPos;
            if (Digits().empty())
                Fail(FLine, "exponent without digits");
            real = true;
        }
        const std::string_view text = FText.substr(start, FPos - start);
        token.Text = text;
        if (real) {
            token.Kind = TokenKind::Real;  // read whole, to be refused with its spelling
            return;
        }
        token.Kind = TokenKind::Integer;
        // from_chars accepts the leading '-'. A value beyond int64 fails here with
        // result_out_of_range.
        const auto result = std::from_chars(text.data(), text.data() + text.size(), token.Integer);
        if (result.ec != std::errc() || result.ptr != text.data() + text.size())
            Fail(FLine, "number " + std::string(text) + " out of range");
    }

    // Quoted parts ('' stands for a quote) and character codes (#39), written without blanks between them.
    std::string ReadString()
    {
        std::string text;
        // Pieces follow each other without blanks and are joined, so 'a'#13#10'b' is one string.
        while (!AtEnd() && (FText[FPos] == '\'' || FText[FPos] == '#')) {
            // Each #code adds one byte given in decimal; a code with no digits or above 255 is an
            // error.
            if (FText[FPos++] == '#') {
                const std::string_view digits = Digits();
                unsigned code = 0;
                const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), code);
                if (digits.empty() || result.ec != std::errc() || code > 255)
                    Fail(FLine, "bad character code #" + std::string(digits));
                text += static_cast<char>(code);
                continue;
            }
            for (;;) {
                // A quoted part must close on the line where it opened.
                if (AtEnd() || FText[FPos] == '\n' || FText[FPos] == '\r')
                    Fail(FLine, "unterminated string");
                const char c = FText[FPos++];
                // A doubled quote stands for one quote in the value, so 'it''s' gives it's.
                if (c == '\'') {
                    if (AtEnd() || FText[FPos] != '\'')
                        break;
                    ++FPos;
                }
                text += c;
            }
        }
        return text;
    }

    // Only a view of the text is kept, so the text must outlive the lexer.
    std::string_view FText;
    size_t FPos = 0;
    int FLine = 1;
};

class Parser {
public:
    Parser(std::string_view text, DfmFileLoader loadFile, void* context)
        : FLexer(text), FLoadFile(loadFile), FContext(context)
    {
        // Reads the first token, so each method finds the current token in FToken.
        Advance();
    }

    DfmObject ParseRoot()
    {
        if (!IsWord("object"))
            Fail(FToken.Line, "a definition starts with 'object'");
        DfmObject root = ParseObject(1);
        // The root's 'end' must be the last token in the text.
        if (FToken.Kind != TokenKind::End)
            Fail(FToken.Line, "text after the end of the root object");
        return root;
    }

private:
    void Advance() { FToken = FLexer.Next(); }

    bool IsWord(std::string_view word) const { return FToken.Kind == TokenKind::Name && SameWord(FToken.Text, word); }
    bool IsSymbol(char symbol) const { return FToken.Kind == TokenKind::Symbol && FToken.Text[0] == symbol; }

    // Strings are not quoted back in messages, since their value could be long or unprintable.
    std::string Described() const
    {
        switch (FToken.Kind) {
        case TokenKind::End: return "the end of the text";
        case TokenKind::String: return "a string";
        default: return "'" + FToken.Text + "'";
        }
    }

    std::string ExpectName(const std::string& what)
    {
        if (FToken.Kind != TokenKind::Name)
            Fail(FToken.Line, "expected " + what + ", found " + Described());
        // The text can be moved out, because Advance overwrites FToken straight after.
        std::string name = std::move(FToken.Text);
        Advance();
        return name;
    }

    void ExpectSymbol(char symbol, const std::string& where)
    {
        if (!IsSymbol(symbol))
            Fail(FToken.Line, "expected '" + std::string(1, symbol) + "' " + where + ", found " + Described());
        Advance();
    }

    // After the word 'object': "Name: TClass", the settings, the children and 'end'.
    DfmObject ParseObject(int level)
    {
        // The root is parsed at level 1, the same count the writer checks.
        if (level > DfmMaxNesting)
            Fail(FToken.Line, "objects nested deeper than " + std::to_string(DfmMaxNesting) + " levels");
        // The line of the word 'object', kept for the message about a missing 'end'.
        const int line = FToken.Line;
        // Skips the word 'object'.
        Advance();
        DfmObject object;
        object.Name = ExpectName("an object name");
        ExpectSymbol(':', "after the object name " + object.Name);
        object.ClassName = ExpectName("the class name of " + object.Name);
        for (;;) {
            if (FToken.Kind == TokenKind::End)
                Fail(FToken.Line, "missing 'end' of " + object.Name + " (begun on line " + std::to_string(line) + ")");
            // 'end' and 'object' are matched in any case, before anything is read as a setting.
            if (IsWord("end")) {
                Advance();
                return object;
            }
            if (IsWord("object")) {
                object.Children.push_back(ParseObject(level + 1));
                continue;
            }
            const int propertyLine = FToken.Line;
            DfmProperty property = ParseProperty();
            // All settings must come before the first child object.
            if (!object.Children.empty())
                Fail(propertyLine, "setting " + property.Name + " after the child objects of " + object.Name);
            object.Properties.push_back(std::move(property));
        }
    }

    DfmProperty ParseProperty()
    {
        DfmProperty property;
        property.Name = ExpectName("a setting, 'object' or 'end'");
        // Dotted names are joined into one, as in Font.Style.
        while (IsSymbol('.')) {
            Advance();
            property.Name += '.';
            property.Name += ExpectName("a name after '.'");
        }
        ExpectSymbol('=', "after " + property.Name);
        property.Value = ParseValue(property.Name);
        return property;
    }

    DfmValue ParseValue(const std::string& property)
    {
        // A copy, because Advance overwrites FToken.
        const Token token = FToken;
        switch (token.Kind) {
        case TokenKind::Integer: Advance(); return token.Integer;
        case TokenKind::Real:
            // Fail never returns, so nothing falls through to the next case.
            Fail(token.Line, "real number " + token.Text + " for " + property + ": the launcher reads none");
        case TokenKind::String: Advance(); return token.Text;
        case TokenKind::Name:
            // 'object' or 'end' where a value is due is left to the error below, which names the
            // word found.
            if (IsWord("object") || IsWord("end"))
                break;
            Advance();
            // True and False are matched in any case. Advance has already run, so the '(' test
            // below looks at the token after the name.
            if (SameWord(token.Text, "True"))
                return true;
            if (SameWord(token.Text, "False"))
                return false;
            // A name followed by '(' is taken as a function call.
            if (IsSymbol('('))
                return ParseFileValue(token);
            return DfmIdent{token.Text};
        case TokenKind::Symbol:
            if (IsSymbol('['))
                return ParseSet();
            if (IsSymbol('{')) {
                // The lexer stands just past the '{' that FToken holds. ReadHex consumes through
                // '}', and Advance then reads the token after it.
                DfmBinary bytes = FLexer.ReadHex();
                Advance();
                return bytes;
            }
            break;
        case TokenKind::End: break;
        }
        // Reached only by a token that cannot begin a value; Fail never returns, so the function
        // needs no return here.
        Fail(token.Line, "expected a value for " + property + ", found " + Described());
    }

    DfmSet ParseSet()
    {
        Advance();
        DfmSet set;
        // "[]" gives an empty set.
        if (IsSymbol(']')) {
            Advance();
            return set;
        }
        for (;;) {
            set.Members.push_back(ExpectName("a set member"));
            if (IsSymbol(']')) {
                Advance();
                return set;
            }
            // After a comma a name must follow, so a trailing comma as in "[a,]" is refused.
            ExpectSymbol(',', "or ']' in a set");
        }
    }

    // bitmap('file.bmp'): the file's bytes as a bitmap picture.
    DfmValue ParseFileValue(const Token& function)
    {
        if (!SameWord(function.Text, "bitmap"))
            Fail(function.Line, "unknown function " + function.Text);
        Advance();
        if (FToken.Kind != TokenKind::String)
            Fail(FToken.Line, "expected a quoted file name in bitmap(), found " + Described());
        const std::string fileName = FToken.Text;
        Advance();
        ExpectSymbol(')', "after the file name");
        // A null loader is only an error once a bitmap() value actually occurs.
        if (!FLoadFile)
            Fail(function.Line, "no file loader for bitmap('" + fileName + "')");
        const std::vector<uint8_t> file = FLoadFile(fileName, FContext);
        // The file is wrapped with the class name TBitmap, the only class TPicture accepts when it
        // reads the data.
        return MakePictureData("TBitmap", file);
    }

    Lexer FLexer;
    DfmFileLoader FLoadFile;
    void* FContext;
    Token FToken;
};

} // namespace

DfmObject ParseTextDefinition(std::string_view text, DfmFileLoader loadFile, void* context)
{
    // The parser and its lexer last only for this call; the returned tree holds its own copies of
    // all text.
    return Parser(text, loadFile, context).ParseRoot();
}
