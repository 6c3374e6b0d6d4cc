// The standard classes the engine offers to every host: TStringList.

#include <algorithm>
#include <fstream>
#include <sstream>

#include "tavric/engine.h"

namespace tavric {

namespace {

// Gives scripts a list of strings, kept in a vector inside a host object.
// Engine::addStandardClasses registers the constructor, methods and properties as callbacks, which
// take the script's arguments from position 1 and reach their object through list(). Indexes are
// zero-based and are checked before the vector is touched, a bad one raising a ScriptError. The
// Text property and the two file methods share setText and joinedText, so line breaks are treated
// alike in all of them.
struct StringListObject final : HostObject {
    std::vector<std::string> items;
    void release() override { items.clear(); items.shrink_to_fit(); }
};

StringListObject& list(HostCall& c) { return *c.self<StringListObject>(); }

// Accepts only existing items, so an empty list refuses every index. Insert has its own check
// because it also allows the position after the last item.
size_t checkedIndex(HostCall& c, const StringListObject& l, int64_t i)
{
    if (i < 0 || static_cast<size_t>(i) >= l.items.size()) throw ScriptError(ErrorKind::ListIndex, "List index out of bounds (" + std::to_string(i) + ")");
    return static_cast<size_t>(i);
}

// Every item is followed by a line feed, the last one included: a and b give "a\nb\n", and an
// empty list gives an empty string.
std::string joinedText(const StringListObject& l)
{
    std::string s;
    for (const auto& item : l.items) s += item + "\n";
    return s;
}

// Replaces the whole list, splitting at LF, CR or CR LF. Empty lines are kept: "a\n\nb" gives
// three items, the middle one empty.
void setText(StringListObject& l, const std::string& text)
{
    l.items.clear();
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (ch == '\r' || ch == '\n') {
            l.items.push_back(line);
            line.clear();
            // Steps over the LF of a CR LF pair, which would otherwise add an empty item after
            // each line.
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += ch;
        }
    }
    // Adds a last line that has no break after it. A text ending in a break gets no extra item, so
    // "a\nb\n" reads back as two.
    if (!line.empty()) l.items.push_back(line);
}

}  // namespace

void Engine::addStandardClasses()
{
    // Makes repeated calls harmless: the class is registered once per engine.
    if (standardClasses_) return;
    standardClasses_ = true;
    HostClass& sl = registerClass("TStringList");
    // The constructor callback keeps this pointer and stores it in each new object, so the
    // registered class must stay at its address as long as lists are created or used.
    const HostClass* cls = &sl;
    sl.method("constructor Create", [cls](HostCall& c) {
        auto* o = new StringListObject;
        o->cls = cls;
        c.setResultObject(o);
    });
    sl.method("function Add(const S: string): Integer", [](HostCall& c) {
        auto& l = list(c);
        // The cap is 16,777,216 items, tested before the new one is added.
        if (l.items.size() >= (1u << 24)) throw ScriptError(ErrorKind::OutOfMemory, "Out of memory: the list is larger than the limit");
        l.items.push_back(c.stringArg(1));
        c.setResult(static_cast<int64_t>(l.items.size() - 1));
    });
    sl.method("procedure Insert(Index: Integer; const S: string)", [](HostCall& c) {
        auto& l = list(c);
        int64_t i = c.intArg(1);
        // An index equal to the item count is valid and appends; with two items, 0 to 2 are
        // accepted.
        if (i < 0 || static_cast<size_t>(i) > l.items.size()) throw ScriptError(ErrorKind::ListIndex, "List index out of bounds (" + std::to_string(i) + ")");
        l.items.insert(l.items.begin() + i, c.stringArg(2));
    });
    sl.method("function IndexOf(const S: string): Integer", [](HostCall& c) {
        auto& l = list(c);
        std::string s = c.stringArg(1);
        // Folds case byte by byte on a copy, so the stored items keep their spelling.
        auto lower = [](std::string v) { for (auto& ch : v) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch))); return v; };
        std::string key = lower(s);
        for (size_t i = 0; i < l.items.size(); ++i)
            if (lower(l.items[i]) == key) { c.setResult(static_cast<int64_t>(i)); return; }
        c.setResult(static_cast<int64_t>(-1));
    });
    sl.method("procedure Delete(Index: Integer)", [](HostCall& c) {
        auto& l = list(c);
        l.items.erase(l.items.begin() + static_cast<std::ptrdiff_t>(checkedIndex(c, l, c.intArg(1))));
    });
    sl.method("procedure Exchange(Index1, Index2: Integer)", [](HostCall& c) {
        auto& l = list(c);
        // Both indexes are checked before the swap starts, so a bad one leaves the list as it was.
        std::swap(l.items[checkedIndex(c, l, c.intArg(1))], l.items[checkedIndex(c, l, c.intArg(2))]);
    });
    sl.method("procedure Clear", [](HostCall& c) { list(c).items.clear(); });
    sl.method("procedure Sort", [](HostCall& c) {
        auto& l = list(c);
        auto lower = [](std::string v) { for (auto& ch : v) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch))); return v; };
        // Compares without regard to case, and stability keeps equal items in their earlier order:
        // b, A, a becomes A, a, b.
        std::stable_sort(l.items.begin(), l.items.end(), [&](const std::string& a, const std::string& b) { return lower(a) < lower(b); });
    });
    sl.method("procedure LoadFromFile(const FileName: string)", [](HostCall& c) {
        std::string name = c.stringArg(1);
        // Binary mode leaves the line breaks untouched, as setText handles each style itself.
        std::ifstream in(name, std::ios::binary);
        if (!in) c.fail(ErrorKind::FileOpen, "Unable to open file \"" + name + "\"");
        std::ostringstream ss;
        ss << in.rdbuf();
        setText(list(c), ss.str());
    });
    sl.method("procedure SaveToFile(const FileName: string)", [](HostCall& c) {
        std::string name = c.stringArg(1);
        // Opening already discards the old content of an existing file, before anything is
        // written.
        std::ofstream out(name, std::ios::binary | std::ios::trunc);
        if (!out) c.fail(ErrorKind::FileCreate, "Unable to create file \"" + name + "\"");
        out << joinedText(list(c));
        if (!out) c.fail(ErrorKind::FileCreate, "Unable to write file \"" + name + "\"");
    });
    sl.property("property Count: Integer", [](HostCall& c) { c.setResult(static_cast<int64_t>(list(c).items.size())); });
    sl.property(
        "property Strings[Index: Integer]: string",
        [](HostCall& c) {
            auto& l = list(c);
            c.setResult(l.items[checkedIndex(c, l, c.intArg(1))]);
        },
        [](HostCall& c) {
            auto& l = list(c);
            // Replaces an existing item only; an index equal to the count is an error here, so the
            // list grows through Add or Insert.
            l.items[checkedIndex(c, l, c.intArg(1))] = c.stringArg(2);
        },
        true);
    sl.property(
        "property Text: string", [](HostCall& c) { c.setResult(joinedText(list(c))); },
        [](HostCall& c) { setText(list(c), c.stringArg(1)); });
    sl.property(
        "property CommaText: string",
        [](HostCall& c) {
            std::string s;
            for (const auto& item : list(c).items) s += (s.empty() ? "" : ",") + item;
            c.setResult(s);
        },
        [](HostCall& c) {
            auto& l = list(c);
            l.items.clear();
            std::string s = c.stringArg(1), cur;
            for (char ch : s) {
                if (ch == ',') { l.items.push_back(cur); cur.clear(); } else cur += ch;
            }
            // The piece after the last comma is still pending here. Thus "a," gives a and an empty
            // item, while an empty string gives an empty list, not one empty item.
            if (!s.empty()) l.items.push_back(cur);
        });
}

}  // namespace tavric
