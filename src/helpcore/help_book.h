#pragma once
// A manual in a compiled help file, ready to show: its title, start page, table of
// contents, the bytes of every page and picture, and full-text search over its pages.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "helpcore/chm_archive.h"
#include "helpcore/contents_tree.h"
#include "helpcore/search_index.h"

namespace helpcore {

class HelpBook {
public:
    // Opens the file and indexes its pages; throws HelpError when it cannot be read.
    explicit HelpBook(const std::filesystem::path& chm);

    const std::string& title() const { return title_; }
    // The page shown first ("/index.htm").
    const std::string& startPage() const { return startPage_; }
    // The table of contents; every page path is normalised ("/tools.htm#layers").
    const std::vector<ContentsEntry>& contents() const { return contents_; }

    // A page or picture by its path inside the file (a "#fragment" is ignored).
    std::optional<std::vector<unsigned char>> file(const std::string& path) const;
    // The title of a page: its <title>, or the last part of its path.
    std::string pageTitle(const std::string& path) const;

    std::vector<SearchHit> search(std::string_view query) const { return index_.search(query); }
    std::size_t pageCount() const { return index_.pageCount(); }

private:
    void readSystemFile(std::string& contentsFile);
    void normalisePages(std::vector<ContentsEntry>& entries);

    ChmArchive archive_;
    std::string title_;
    std::string startPage_;
    std::vector<ContentsEntry> contents_;
    SearchIndex index_;
    std::vector<std::pair<std::string, std::string>> titles_;  // page path, title
};

// `path` without its "#fragment" and "?query", normalised inside the archive.
std::string pagePath(const std::string& path);

}  // namespace helpcore
