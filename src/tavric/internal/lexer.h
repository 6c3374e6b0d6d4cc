#pragma once
// Splits one source text into tokens. Compiler directives ({$...}) come out as
// Directive tokens for the preprocessor; comments are skipped here.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tavric {

struct SourcePos {
    int file = 0;  // index into the compilation's file names
    int line = 1;
    int col = 1;
};

// The first error ends a compilation; everything that finds one throws this.
struct CompileError : std::runtime_error {
    SourcePos pos;
    bool stopped = false;  // Engine::stop() ended the compilation
    CompileError(SourcePos p, const std::string& text) : std::runtime_error(text), pos(p) {}
};

enum class Tok : uint8_t {
    End, Ident, IntLit, FloatLit, StrLit, Directive,
    Plus, Minus, Star, Slash, Eq, Ne, Lt, Le, Gt, Ge,
    LParen, RParen, LBracket, RBracket, Dot, DotDot, Comma, Colon, Semi, Assign, Caret, At,
};

struct Token {
    Tok kind = Tok::End;
    std::string text;   // identifiers: lower case; strings: the value; directives: the body
    std::string spelling;  // identifiers as written
    int64_t ival = 0;
    double fval = 0;
    SourcePos pos;
};

class Lexer {
public:
    Lexer(std::string_view text, int file) : src_(text), file_(file) {}
    Token next();
private:
    char peek(size_t ahead = 0) const { return pos_ + ahead < src_.size() ? src_[pos_ + ahead] : '\0'; }
    void advance();
    void skipBlanksAndComments(Token& directive, bool& gotDirective);
    Token number(SourcePos at);
    Token stringLit(SourcePos at);
    [[noreturn]] void fail(SourcePos at, const std::string& text) const { throw CompileError(at, text); }
    std::string_view src_;
    size_t pos_ = 0;
    int file_;
    int line_ = 1, col_ = 1;
};

std::string toLower(std::string_view s);

}  // namespace tavric
