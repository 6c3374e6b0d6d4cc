// Fills in the generated parts of the manual's pages and lays out the folder for the help
// compiler.

#include "manual_pages.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "helpcore/contents_tree.h"
#include "helpcore/html_scan.h"
#include "manual_check.h"
#include "manual_contents.h"
#include "mapcore/render/effects.h"
#include "tilelib/cp1252.h"

namespace manual {

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the line ends as the authors saved them.
std::string readText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeText(const fs::path& file, const std::string& text)
{
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

// Removes leading blanks only, and only from the local view; the effect table's own text is
// untouched.
std::string trimmedHint(std::string_view hint)
{
    while (!hint.empty() && hint.front() == ' ') hint.remove_prefix(1);
    return std::string(hint);
}

// These words are also what an effect-table placeholder is compared with, so renaming one here
// breaks the pages that ask for it.
std::string_view familyName(mapcore::EffectFamily f)
{
    switch (f) {
    case mapcore::EffectFamily::Position: return "Position";
    case mapcore::EffectFamily::Tiled: return "Tiled";
    case mapcore::EffectFamily::Zoom: return "Zoom";
    case mapcore::EffectFamily::Mask: return "Mask";
    case mapcore::EffectFamily::Transparency: return "Transparency";
    }
    return "";
}

std::string effectTable(const std::string& family)
{
    std::string rows = "<table class=\"effects\">\n<tr><th>Picture</th><th>Button hint</th><th>Applet name</th>"
                       "<th>Code</th></tr>\n";
    bool any = false;
    for (const auto& e : mapcore::kEffects) {
        // A negative bar row marks an effect that has no button.
        bool unnamed = e.barRow < 0;
        // "Unnamed" selects the effects without a button whatever their family, and the family
        // tables leave those out, so no effect appears in both kinds of table.
        if (family == "Unnamed" ? !unnamed : (unnamed || familyName(e.family) != family)) continue;
        any = true;
        std::string code = std::to_string(e.code);
        // The picture name has to agree with the one drawEffectPictures writes. The hint is
        // escaped because it is free text.
        rows += "<tr><td><img src=\"pictures/effect_" + code + ".png\" width=\"64\" height=\"64\" alt=\"\"></td><td>" +
                (unnamed ? std::string("(no button)") : helpcore::escapeHtml(trimmedHint(e.hint))) + "</td><td>" +
                (e.name.empty() ? std::string("(none)") : "<code>" + std::string(e.name) + "</code>") + "</td><td>" +
                code + "</td></tr>\n";
    }
    // A misspelt or missing family in a page stops the build instead of leaving a table with only
    // its heading.
    if (!any) throw std::runtime_error("no effects of the family \"" + family + "\"");
    return rows + "</table>";
}

std::string effectNames()
{
    // Sorts pointers, so the shared effect table keeps its order and no entries are copied.
    std::vector<const mapcore::EffectInfo*> named;
    for (const auto& e : mapcore::kEffects)
        if (!e.name.empty()) named.push_back(&e);
    std::sort(named.begin(), named.end(), [](auto* a, auto* b) { return a->code < b->code; });
    std::string rows = "<table>\n<tr><th>Name</th><th>Value</th><th>Family</th><th>Example</th></tr>\n";
    for (const auto* e : named) {
        std::string name(e->name);
        // The id makes each name a target for links of the form page.htm#NAME.
        rows += "<tr><td><code id=\"" + name + "\">" + name + "</code></td><td>" + std::to_string(e->code) +
                "</td><td>" + std::string(familyName(e->family)) +
                "</td><td><code>MapSet(x, y, z, layer, TileEffect, " + name + ");</code></td></tr>\n";
    }
    return rows + "</table>";
}

std::string tileList(const tilelib::Tileset& tileset)
{
    std::string rows = "<table>\n<tr><th>Index</th><th>Name</th><th>Default layer</th><th>Notes</th></tr>\n";
    for (std::size_t i = 0; i < tileset.tileCount(); ++i) {
        const auto& p = tileset.props(i);
        std::string notes;
        // A later note replaces an earlier one, so a hidden tile that starts a smart group is
        // listed as the group's start.
        if (i == 0) notes = "the blank tile: never drawn in a map";
        if (p.hidden()) notes = "hidden object";
        // A group has sixteen tiles including its start: one that starts at 32 reads "tiles 32 to
        // 47".
        if (p.smartGroupStart()) notes = "starts a smart group (tiles " + std::to_string(i) + " to " +
                                         std::to_string(i + 15) + ")";
        // Names are converted from code page 1252 to UTF-8 before they are escaped. Layers are
        // stored from 0 but shown from 1, so a stored 3 reads "Layer 4".
        rows += "<tr><td>" + std::to_string(i) + "</td><td>" + helpcore::escapeHtml(tilelib::cp1252ToUtf8(p.tileName())) + "</td><td>Layer " +
                std::to_string(p.defaultLayer() + 1) + "</td><td>" + notes + "</td></tr>\n";
    }
    return rows + "</table>";
}

void listFiles(const fs::path& root, const fs::path& folder, std::vector<std::string>& files)
{
    std::vector<fs::path> entries;
    for (const auto& e : fs::directory_iterator(folder)) entries.push_back(e.path());
    // Sorted within each folder so that the project file lists the same files in the same order on
    // each build.
    std::sort(entries.begin(), entries.end());
    for (const auto& p : entries) {
        if (fs::is_directory(p)) listFiles(root, p, files);
        else files.push_back(p.lexically_relative(root).generic_string());
    }
}

std::string projectFile(const std::vector<std::string>& files)
{
    std::string hhp =
        "[OPTIONS]\n"
        "Compatibility=1.1 or later\n"
        "Compiled file=vellmap.chm\n"
        "Contents file=toc.hhc\n"
        "Default topic=index.htm\n"
        "Display compile progress=No\n"
        "Full-text search=Yes\n"
        "Language=0x409 English (United States)\n"
        "Title=Vellmark Pro Help\n\n[FILES]\n";
    // Leaves out the contents file, which the options already name, the project file itself and
    // the compiled result.
    for (const auto& f : files)
        if (f != "toc.hhc" && f != "vellmap.hhp" && f != "vellmap.chm") hhp += f + "\n";
    return hhp;
}

}  // namespace

std::string expandPlaceholders(const std::string& html, const tilelib::Tileset& tileset)
{
    static const std::string open = "<!-- generated:", close = "-->";
    std::string out;
    // Position of the first character of the page not yet copied to the output.
    std::size_t at = 0;
    while (true) {
        std::size_t start = html.find(open, at);
        if (start == std::string::npos) break;
        std::size_t end = html.find(close, start);
        if (end == std::string::npos) throw std::runtime_error("an unfinished placeholder");
        // "<!-- generated:effect-table Zoom -->" gives the name "effect-table" and the argument
        // "Zoom". With no second word the argument stays empty.
        std::istringstream words(html.substr(start + open.size(), end - start - open.size()));
        std::string name, argument;
        words >> name >> argument;
        out += html.substr(at, start - at);
        if (name == "effect-table") out += effectTable(argument);
        else if (name == "effect-names") out += effectNames();
        else if (name == "tile-list") out += tileList(tileset);
        else throw std::runtime_error("unknown placeholder \"" + name + "\"");
        // Goes on after the closing mark in the page's own text, so generated output is never
        // searched for placeholders.
        at = end + close.size();
    }
    // Copies the rest, which is the whole page when it has no placeholder.
    return out + html.substr(at);
}

std::vector<std::string> assembleManual(const fs::path& source, const tilelib::Tileset& tileset,
                                        const fs::path& pictures, const fs::path& stage)
{
    // Everything in the stage folder is deleted, so neither the source nor the pictures may lie
    // inside it. Starting empty also matters to copy_file, which throws when its target already
    // exists.
    fs::remove_all(stage);
    fs::create_directories(stage / "pictures");
    for (const auto& e : fs::directory_iterator(source / "pages")) {
        // Only .htm files directly in pages/ are taken; subfolders are not entered.
        if (e.path().extension() != ".htm") continue;
        writeText(stage / e.path().filename(), expandPlaceholders(readText(e.path()), tileset));
    }
    fs::copy_file(source / "manual.css", stage / "manual.css");
    for (const auto& e : fs::directory_iterator(pictures))
        if (e.path().extension() == ".png") fs::copy_file(e.path(), stage / "pictures" / e.path().filename());

    auto contents = parseContentsList(readText(source / "contents.txt"));
    writeText(stage / "toc.hhc", helpcore::writeSitemap(contents));
    std::vector<std::string> files;
    // Runs once the pages, style sheet, pictures and contents are in place, because the project
    // file lists what is found in the folder now.
    listFiles(stage, stage, files);
    writeText(stage / "vellmap.hhp", projectFile(files));

    // The checks read the finished stage rather than the source, so links inside generated tables
    // and to copied pictures are tested as well. Contents problems come first in the result.
    auto problems = checkContents(stage, contents);
    auto links = checkLinks(stage);
    problems.insert(problems.end(), links.begin(), links.end());
    return problems;
}

}  // namespace manual
