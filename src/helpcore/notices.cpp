// The program's notice and the libraries' copyright and licence lines.

#include "notices.h"

#include "helpcore/html_scan.h"

namespace helpcore {

// Holds the notices of the libraries and turns them, together with the program's own notice, into
// one HTML fragment. The table is built on the first call and shared by reference for the rest of
// the run; its fields are views of string literals, so they stay valid as long. noticesHtml walks
// the table in order, looks up a version for each entry by name and passes the texts through
// escaped before they join the markup.
const std::vector<LibraryNotice>& libraryNotices()
{
    static const std::vector<LibraryNotice> notices{
        {"Qt 6", "windows, dialogs, pictures, printing and the network check for updates",
         "Copyright \u00A9 The Qt Company Ltd. and other contributors",
         "GNU Lesser General Public License, version 3"},
        {"libpng", "reading and writing PNG images",
         "Copyright \u00A9 The PNG Reference Library Authors, Glenn Randers-Pehrson, Andreas Dilger, "
         "Guy Eric Schalnat and Group 42, Inc.",
         "PNG Reference Library License, version 2"},
        {"zlib", "compressed data in PNG images", "Copyright \u00A9 Jean-loup Gailly and Mark Adler",
         "zlib License"},
        {"libjpeg-turbo", "writing JPEG images",
         "Copyright \u00A9 Thomas G. Lane, Guido Vollbeding, D. R. Commander and other contributors. "
         "This software is based in part on the work of the Independent JPEG Group.",
         "IJG License, Modified (3-clause) BSD License and zlib License"},
        {"CHMLIB", "reading the help file", "Copyright \u00A9 Jed Wing",
         "GNU Lesser General Public License, version 2.1 or later"},
        {"libffi", "calls from applets into shared libraries",
         "Copyright \u00A9 Anthony Green, Red Hat, Inc. and others", "MIT License"},
    };
    return notices;
}

namespace {

// HTML text, with line breaks kept.
std::string escaped(std::string_view text)
{
    std::string out;
    for (char c : escapeHtml(text)) {
        // Escaping has already been done at this point, so the break tag added here stays markup.
        // Added before escaping, its angle brackets would show up as text.
        if (c == '\n') out += "<br>";
        else out += c;
    }
    return out;
}

}  // namespace

std::string noticesHtml(const std::vector<std::pair<std::string, std::string>>& versions)
{
    std::string html = "<p>" + escaped(kProgramNotice) + "</p>\n<p>Vellmark Pro is built on these libraries:</p>\n";
    for (const auto& n : libraryNotices()) {
        std::string version;
        // The name must equal the one in the table: a version passed under "Qt" leaves the "Qt 6"
        // entry without one. If a name is passed twice, the last one wins.
        for (const auto& [name, v] : versions)
            if (name == n.name) version = " " + v;
        html += "<p><b>" + escaped(n.name) + escaped(version) + "</b> \u2013 " + escaped(n.use) + "<br>" +
                escaped(n.copyright) + "<br>Licence: " + escaped(n.licence) + "</p>\n";
    }
    html += "<p>The full licence texts are in the folder /usr/share/doc of this system, one folder per "
            "library package.</p>\n";
    return html;
}

}  // namespace helpcore
