// Include files and the conditional-compilation directives, applied between the lexer and
// the parser.

#include "tavric/internal/preprocessor.h"

#include <cctype>
#include <new>
#include <stdexcept>

namespace tavric {

namespace {
// Draws tokens from a stack of lexers, one for each open file, and passes on those that lie in
// active branches. Directives are consumed on the way: they open and close conditions, change the
// set of defined names, or push an include file whose tokens come before the rest of the including
// one. All open files share one condition stack, and each frame records its depth on entry, so a
// file can close only conditionals it opened itself.
constexpr size_t kMaxIncludeDepth = 16;
// Counts the main file too, and a file included twice counts twice.
constexpr size_t kMaxFiles = 256;

std::string trim(const std::string& s)
{
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}
}  // namespace

Preprocessor::Preprocessor(std::string mainName, std::string mainText, IncludeResolver resolver, int64_t maxIncludeBytes, int64_t maxTotalBytes)
    : resolver_(std::move(resolver)), maxIncludeBytes_(maxIncludeBytes), maxTotalBytes_(maxTotalBytes),
      texts_(std::make_shared<std::vector<std::string>>())
{
    totalBytes_ = static_cast<int64_t>(mainText.size());
    fileNames_.push_back(std::move(mainName));
    // Copied before the next line moves mainText away; swapping the two would store an empty or
    // unspecified text for error reports.
    texts_->push_back(mainText);
    // The separate allocation keeps the string at a fixed address when storage_ grows, as the
    // lexer is built on it.
    storage_.push_back(std::make_unique<std::string>(std::move(mainText)));
    frames_.push_back(Frame{std::make_unique<Lexer>(*storage_.back(), 0), 0});
}

Token Preprocessor::next()
{
    for (;;) {
        Token t = frames_.back().lexer->next();
        if (t.kind == Tok::Directive) {
            // Called in skipped branches as well, because {$ELSE} and {$ENDIF} must be seen there
            // to end the skipping.
            directive(t);
            continue;
        }
        if (t.kind == Tok::End) {
            // A conditional must end in the file that opened it, even when it is inactive. The
            // error points at the innermost open one.
            if (conds_.size() > frames_.back().condDepth) throw CompileError(conds_.back().pos, "Missing {$ENDIF}");
            if (frames_.size() > 1) {
                // Reading resumes in the including file just after its include directive.
                frames_.pop_back();
                continue;
            }
            return t;
        }
        // Skipped text still goes through the lexer, so an unterminated string there is an error
        // all the same.
        if (!active()) continue;
        return t;
    }
}

void Preprocessor::directive(const Token& t)
{
    std::string body = trim(t.text);
    size_t sp = 0;
    while (sp < body.size() && (std::isalnum(static_cast<unsigned char>(body[sp])) || body[sp] == '_')) ++sp;
    std::string name = toLower(body.substr(0, sp));
    std::string arg = trim(body.substr(sp));
    std::string argLower = toLower(arg);
    if (name == "ifdef" || name == "ifndef") {
        bool parent = active();
        bool defined = defines_.count(argLower) > 0;
        // Pushed even inside a skipped branch, so that its {$ENDIF} has a partner. With an
        // inactive parent, neither branch can become active.
        conds_.push_back(Cond{parent && (name == "ifdef" ? defined : !defined), parent, false, t.pos});
        if (conds_.size() > 1000) throw CompileError(t.pos, "Conditionals nested too deeply");
        return;
    }
    if (name == "else") {
        if (conds_.size() <= frames_.back().condDepth) throw CompileError(t.pos, "{$ELSE} without {$IFDEF}");
        Cond& c = conds_.back();
        if (c.sawElse) throw CompileError(t.pos, "Duplicate {$ELSE}");
        c.sawElse = true;
        // With an active parent this flips the branch; parentActive keeps both halves off inside
        // skipped text.
        c.active = c.parentActive && !c.active;
        return;
    }
    if (name == "endif") {
        if (conds_.size() <= frames_.back().condDepth) throw CompileError(t.pos, "{$ENDIF} without {$IFDEF}");
        conds_.pop_back();
        return;
    }
    // Must come after the conditionals, which are tracked everywhere, whereas the directives below
    // take effect only in active text.
    if (!active()) return;
    if (name == "define") {
        if (!argLower.empty()) defines_.insert(argLower);
        return;
    }
    if (name == "undef") {
        defines_.erase(argLower);
        return;
    }
    if (name == "i" || name == "include") {
        if (arg.size() >= 2 && arg.front() == '\'' && arg.back() == '\'') arg = arg.substr(1, arg.size() - 2);
        if (arg.empty()) throw CompileError(t.pos, "Missing include file name");
        include(arg, t.pos);
        return;
    }
    // Other switches ({$R+}, {$MODE ...}, ...) have no meaning here.
}

void Preprocessor::include(const std::string& name, SourcePos at)
{
    // The main file takes one frame, so includes nest at most 15 deep. This also stops a file that
    // includes itself.
    if (frames_.size() >= kMaxIncludeDepth) throw CompileError(at, "Include files nested too deeply");
    if (fileNames_.size() >= kMaxFiles) throw CompileError(at, "Too many include files");
    std::optional<std::string> text;
    try {
        if (resolver_) text = resolver_(name);
    } catch (const std::bad_alloc&) {
        // bad_alloc is itself a std::exception and would otherwise be reported as a compile error
        // by the handler below.
        throw;
    } catch (const std::exception& e) {
        throw CompileError(at, "Cannot include '" + name + "': " + e.what());
    }
    if (!text) throw CompileError(at, "Unable to find file '" + name + "'");
    int64_t size = static_cast<int64_t>(text->size());
    if (size > maxIncludeBytes_)
        throw CompileError(at, "Cannot include '" + name + "': it is larger than the limit of " + std::to_string(maxIncludeBytes_) + " bytes");
    // With a limit of 100 bytes and 60 already counted, a file of 50 is refused. Repeated includes
    // of one file add its size each time.
    if (totalBytes_ + size > maxTotalBytes_)
        throw CompileError(at, "Cannot include '" + name + "': the source with its include files passes the limit of " + std::to_string(maxTotalBytes_) + " bytes");
    totalBytes_ += size;
    int index = static_cast<int>(fileNames_.size());
    fileNames_.push_back(name);
    texts_->push_back(*text);
    storage_.push_back(std::make_unique<std::string>(std::move(*text)));
    // The current condition depth becomes the floor below which this file's {$ELSE} and {$ENDIF}
    // cannot reach.
    frames_.push_back(Frame{std::make_unique<Lexer>(*storage_.back(), index), conds_.size()});
}

}  // namespace tavric
