// Turns source text into tokens: identifiers, numbers, strings, symbols and directives.

#include "tavric/internal/lexer.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace tavric {

// Turns source text into tokens in one forward pass. Lexer::next first skips blanks and comments,
// then chooses the token kind from the first character and leaves numbers and strings to number()
// and stringLit(). The state they share is the read position with its line and column, which
// advance() moves. A comment that opens with a dollar sign comes back as a Directive token for the
// preprocessor to interpret. Malformed input ends in fail(), given the position where the token or
// comment began.
std::string toLower(std::string_view s)
{
    std::string r(s);
    for (auto& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

static bool isIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
static bool isIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Does nothing at the end of the text, so callers may step over two-character closers without a
// bounds check. Only a line feed starts a new line: CR LF counts once, and a lone CR just adds a
// column.
void Lexer::advance()
{
    if (pos_ >= src_.size()) return;
    if (src_[pos_] == '\n') { ++line_; col_ = 1; } else ++col_;
    ++pos_;
}

// Stops either at the first character of a token or right after one directive. In the second case
// the following call to next() resumes the skipping from there.
void Lexer::skipBlanksAndComments(Token& directive, bool& gotDirective)
{
    for (;;) {
        char c = peek();
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') { advance(); continue; }
        if (c == '/' && peek(1) == '/') {
            while (pos_ < src_.size() && peek() != '\n') advance();
            continue;
        }
        if (c == '{' || (c == '(' && peek(1) == '*')) {
            SourcePos at{file_, line_, col_};
            bool brace = c == '{';
            advance();
            if (!brace) advance();
            // The dollar sign must directly follow the opener: {$IFDEF X} is a directive, { $IFDEF
            // X} an ordinary comment.
            bool isDirective = peek() == '$';
            size_t start = pos_;
            // Comments don't nest, and each ends only at the closer of its own style, so braces
            // may enclose *) and the other way round. Both characters of (* are already consumed,
            // hence (*) does not close itself.
            for (;;) {
                if (pos_ >= src_.size()) fail(at, "Unterminated comment");
                if (brace && peek() == '}') break;
                if (!brace && peek() == '*' && peek(1) == ')') break;
                advance();
            }
            size_t end = pos_;
            advance();
            if (!brace) advance();
            if (isDirective) {
                directive.kind = Tok::Directive;
                directive.text = std::string(src_.substr(start + 1, end - start - 1));
                directive.pos = at;
                gotDirective = true;
                return;
            }
            continue;
        }
        return;
    }
}

Token Lexer::next()
{
    Token t;
    bool gotDirective = false;
    skipBlanksAndComments(t, gotDirective);
    if (gotDirective) return t;
    t.pos = SourcePos{file_, line_, col_};
    if (pos_ >= src_.size()) { t.kind = Tok::End; return t; }
    char c = peek();
    if (isIdentStart(c)) {
        size_t start = pos_;
        while (isIdentChar(peek())) advance();
        t.kind = Tok::Ident;
        t.spelling = std::string(src_.substr(start, pos_ - start));
        t.text = toLower(t.spelling);
        return t;
    }
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '$') return number(t.pos);
    if (c == '\'' || c == '#') return stringLit(t.pos);
    // The first character is consumed before the switch, so peek() in the cases below looks at the
    // second one.
    advance();
    switch (c) {
    case '+': t.kind = Tok::Plus; break;
    case '-': t.kind = Tok::Minus; break;
    case '*': t.kind = Tok::Star; break;
    case '/': t.kind = Tok::Slash; break;
    case '=': t.kind = Tok::Eq; break;
    case '<':
        if (peek() == '>') { advance(); t.kind = Tok::Ne; }
        else if (peek() == '=') { advance(); t.kind = Tok::Le; }
        else t.kind = Tok::Lt;
        break;
    case '>':
        if (peek() == '=') { advance(); t.kind = Tok::Ge; } else t.kind = Tok::Gt;
        break;
    case '(': t.kind = Tok::LParen; break;
    case ')': t.kind = Tok::RParen; break;
    case '[': t.kind = Tok::LBracket; break;
    case ']': t.kind = Tok::RBracket; break;
    case '.':
        if (peek() == '.') { advance(); t.kind = Tok::DotDot; }
        else if (peek() == ')') { advance(); t.kind = Tok::RBracket; }
        else t.kind = Tok::Dot;
        break;
    case ',': t.kind = Tok::Comma; break;
    case ':':
        if (peek() == '=') { advance(); t.kind = Tok::Assign; } else t.kind = Tok::Colon;
        break;
    case ';': t.kind = Tok::Semi; break;
    case '^': t.kind = Tok::Caret; break;
    case '@': t.kind = Tok::At; break;
    default: {
        // Bytes outside printable ASCII are shown by their code, for example 200 as #200, which
        // keeps the message readable.
        std::string shown = (static_cast<unsigned char>(c) >= 32 && static_cast<unsigned char>(c) < 127) ? std::string(1, c) : "#" + std::to_string(static_cast<unsigned char>(c));
        fail(t.pos, "Invalid character '" + shown + "'");
    }
    }
    return t;
}

Token Lexer::number(SourcePos at)
{
    Token t;
    t.pos = at;
    if (peek() == '$') {
        advance();
        if (!std::isxdigit(static_cast<unsigned char>(peek()))) fail(at, "Invalid number");
        uint64_t v = 0;
        while (std::isxdigit(static_cast<unsigned char>(peek()))) {
            char d = peek();
            int digit = std::isdigit(static_cast<unsigned char>(d)) ? d - '0' : std::tolower(d) - 'a' + 10;
            // Multiplying by 16 shifts out the top four bits, so they must still be clear. This
            // allows 16 significant digits, and leading zeros cost nothing.
            if (v >> 60) fail(at, "Number too large");
            v = v * 16 + static_cast<uint64_t>(digit);
            advance();
        }
        t.kind = Tok::IntLit;
        // Hex literals may use all 64 bits and are reinterpreted as signed: $FFFFFFFFFFFFFFFF
        // becomes -1.
        t.ival = static_cast<int64_t>(v);
        return t;
    }
    size_t start = pos_;
    while (std::isdigit(static_cast<unsigned char>(peek()))) advance();
    bool isFloat = false;
    // A digit must follow the point, so that the range 1..5 reads as 1, DotDot and 5 rather than
    // as a malformed float.
    if (peek() == '.' && std::isdigit(static_cast<unsigned char>(peek(1)))) {
        isFloat = true;
        advance();
        while (std::isdigit(static_cast<unsigned char>(peek()))) advance();
    }
    // The exponent is looked at in full before anything is consumed. 2e-3 is one float, while 2e
    // gives the integer 2 followed by the identifier e.
    if ((peek() == 'e' || peek() == 'E') &&
        (std::isdigit(static_cast<unsigned char>(peek(1))) || ((peek(1) == '+' || peek(1) == '-') && std::isdigit(static_cast<unsigned char>(peek(2)))))) {
        isFloat = true;
        advance();
        if (peek() == '+' || peek() == '-') advance();
        while (std::isdigit(static_cast<unsigned char>(peek()))) advance();
    }
    std::string text(src_.substr(start, pos_ - start));
    if (isFloat) {
        t.kind = Tok::FloatLit;
        t.fval = std::strtod(text.c_str(), nullptr);
        return t;
    }
    uint64_t v = 0;
    for (char d : text) {
        // Ensures that v * 10 + 9 still fits in 64 unsigned bits, so the next line cannot wrap
        // around whatever the digit.
        if (v > (UINT64_MAX - 9) / 10) fail(at, "Number too large");
        v = v * 10 + static_cast<uint64_t>(d - '0');
    }
    // Unlike hex, a decimal literal must fit the signed range: 9223372036854775807 is the largest
    // accepted.
    if (v > static_cast<uint64_t>(INT64_MAX)) fail(at, "Number too large");
    t.kind = Tok::IntLit;
    t.ival = static_cast<int64_t>(v);
    return t;
}

// Joins quoted parts and # codes that touch each other into one token: 'a'#13'b' gives the three
// characters a, CR and b. The first character that starts neither kind of part ends the literal.
Token Lexer::stringLit(SourcePos at)
{
    Token t;
    t.pos = at;
    t.kind = Tok::StrLit;
    for (;;) {
        if (peek() == '\'') {
            advance();
            for (;;) {
                // A quoted part may not run past its line, so a forgotten quote is reported at the
                // start of the literal instead of swallowing the lines below.
                if (pos_ >= src_.size() || peek() == '\n') fail(at, "Unterminated string");
                if (peek() == '\'') {
                    // Two quotes inside a quoted part stand for one, so 'it''s' yields it's. This
                    // must be tested before a quote is taken as the end.
                    if (peek(1) == '\'') { t.text += '\''; advance(); advance(); continue; }
                    advance();
                    break;
                }
                t.text += peek();
                advance();
            }
        } else if (peek() == '#') {
            advance();
            int64_t v = 0;
            if (peek() == '$') {
                advance();
                if (!std::isxdigit(static_cast<unsigned char>(peek()))) fail(at, "Invalid character code");
                while (std::isxdigit(static_cast<unsigned char>(peek()))) {
                    char d = peek();
                    v = v * 16 + (std::isdigit(static_cast<unsigned char>(d)) ? d - '0' : std::tolower(d) - 'a' + 10);
                    // Tested after each digit, so v stays small however many digits follow. #$FF
                    // passes, #$100 reaches 256 and fails.
                    if (v > 255) fail(at, "Invalid character code");
                    advance();
                }
            } else {
                if (!std::isdigit(static_cast<unsigned char>(peek()))) fail(at, "Invalid character code");
                while (std::isdigit(static_cast<unsigned char>(peek()))) {
                    v = v * 10 + (peek() - '0');
                    if (v > 255) fail(at, "Invalid character code");
                    advance();
                }
            }
            t.text += static_cast<char>(v);
        } else {
            break;
        }
    }
    return t;
}

}  // namespace tavric
