#pragma once
// Feeds the parser tokens from the main source and its include files, applying
// the conditional-compilation directives on the way.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tavric/internal/lexer.h"

namespace tavric {

using IncludeResolver = std::function<std::optional<std::string>(const std::string& name)>;

class Preprocessor {
public:
    // maxIncludeBytes bounds one include file, maxTotalBytes the main text and all includes together.
    Preprocessor(std::string mainName, std::string mainText, IncludeResolver resolver, int64_t maxIncludeBytes, int64_t maxTotalBytes);
    Token next();
    const std::vector<std::string>& fileNames() const { return fileNames_; }
    // Texts of every file, so that the debugger and error reports can show lines.
    const std::vector<std::string>& fileTexts() const { return *texts_; }
private:
    struct Frame {
        std::unique_ptr<Lexer> lexer;
        size_t condDepth;  // conditional nesting when the file was entered
    };
    struct Cond {
        bool active;       // this branch is taken
        bool parentActive;
        bool sawElse;
        SourcePos pos;
    };
    void directive(const Token& t);
    bool active() const { return conds_.empty() || conds_.back().active; }
    void include(const std::string& name, SourcePos at);

    IncludeResolver resolver_;
    int64_t maxIncludeBytes_;
    int64_t maxTotalBytes_;
    int64_t totalBytes_ = 0;
    std::vector<std::string> fileNames_;
    std::shared_ptr<std::vector<std::string>> texts_;
    std::vector<std::unique_ptr<std::string>> storage_;
    std::vector<Frame> frames_;
    std::vector<Cond> conds_;
    std::set<std::string> defines_;
};

}  // namespace tavric
