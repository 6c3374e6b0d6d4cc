// Builds and queries the full-text index of the help pages.

#include "search_index.h"

#include <algorithm>
#include <cctype>

namespace helpcore {

namespace {

// Cuts texts into lower-case words and keeps, for each word, the numbers of the pages that hold it
// with a weight. addPage adds up the weights from body, headings and title; search cuts the query
// with the same searchWords, so both sides compare alike. A page's number is its place in pages_,
// and since pages are only ever appended, the numbers stored in words_ stay valid.
constexpr int kTitleWeight = 20;
constexpr int kHeadingWeight = 10;
constexpr int kMostBodyCount = 3;

bool isWordByte(unsigned char c) { return std::isalnum(c) || c == '_' || c >= 0x80; }

}  // namespace

std::vector<std::string> searchWords(std::string_view text)
{
    std::vector<std::string> words;
    std::string word;
    auto flush = [&] {
        // UTF-8 punctuation such as the non-breaking space or dashes is not a word.
        bool hasLetter = std::any_of(word.begin(), word.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c));
        });
        if (hasLetter) words.push_back(word);
        word.clear();
    };
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (isWordByte(c)) {
            word += static_cast<char>(std::tolower(c));
        } else {
            flush();
        }
    }
    // The text may end inside a word, with no separator after it to trigger the flush.
    flush();
    return words;
}

void SearchIndex::addPage(const std::string& page, const std::string& title, std::string_view headings,
                          std::string_view plainText)
{
    int number = static_cast<int>(pages_.size());
    pages_.push_back({page, title});
    std::map<std::string, int> body;
    for (const auto& w : searchWords(plainText)) ++body[w];
    // The cap applies before the weights are added: a word found five times in the body and once
    // in the title weighs 3 + 20 = 23. A map entry that does not exist yet starts at 0.
    for (const auto& [w, count] : body) words_[w][number] += std::min(count, kMostBodyCount);
    for (const auto& w : searchWords(headings)) words_[w][number] += kHeadingWeight;
    for (const auto& w : searchWords(title)) words_[w][number] += kTitleWeight;
}

std::vector<SearchHit> SearchIndex::search(std::string_view query) const
{
    auto terms = searchWords(query);
    if (terms.empty()) return {};
    std::map<int, int> scores;
    bool first = true;
    for (const auto& term : terms) {
        // Every indexed word that begins with the term.
        std::map<int, int> termScores;
        // The map is sorted, so the words that begin with the term stand together from lower_bound
        // on, and the first one that does not match ends the walk.
        for (auto it = words_.lower_bound(term); it != words_.end() && it->first.rfind(term, 0) == 0; ++it) {
            // For the term "map", a weight of 23 counts 46 under "map" but 23 under "maps".
            int bonus = it->first.size() == term.size() ? 2 : 1;  // a whole word beats a prefix
            for (auto [page, weight] : it->second) termScores[page] += weight * bonus;
        }
        if (first) {
            scores = std::move(termScores);
            first = false;
        } else {
            // Only pages found for the earlier terms and for this one stay, with their scores
            // added.
            std::map<int, int> both;
            for (auto [page, score] : scores)
                if (auto it = termScores.find(page); it != termScores.end()) both[page] = score + it->second;
            scores = std::move(both);
        }
        if (scores.empty()) return {};
    }
    std::vector<SearchHit> hits;
    for (auto [page, score] : scores) hits.push_back({pages_[page].path, pages_[page].title, score});
    std::sort(hits.begin(), hits.end(), [](const SearchHit& a, const SearchHit& b) {
        return a.score != b.score ? a.score > b.score : a.title < b.title;
    });
    return hits;
}

}  // namespace helpcore
