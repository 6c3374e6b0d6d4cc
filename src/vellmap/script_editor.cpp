// The source editor on QScintilla: its looks, its text for the IDE's controller, and the
// marked lines painted with markers (background) and text-colour indicators.

#include "script_editor.h"

#include <Qsci/qscilexerpascal.h>

#include <QFont>
#include <QGuiApplication>
#include <QScreen>

namespace {

QString fromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QColor rgb(std::uint32_t value) { return QColor(QRgb(value)); }

// 13 pixels high. QScintilla takes sizes in points only, so the size is converted with
// the screen's resolution.
QFont monospaceFont(const QStringList& families)
{
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    const QScreen* screen = QGuiApplication::primaryScreen();
    qreal dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    font.setPointSizeF(13.0 * 72.0 / dpi);
    return font;
}

// Markers paint the background of a marked line, indicators its text.
constexpr int kMarkerOf[] = {-1, 1, 2, 3};  // by LineMark
constexpr int kWhiteText = 8;
constexpr int kRedText = 9;

int markerOf(mapcore::LineMark mark) { return kMarkerOf[static_cast<int>(mark)]; }

}  // namespace

ScriptSourceEditor::ScriptSourceEditor(QWidget* parent) : QsciScintilla(parent)
{
    setObjectName("ed");
    setUtf8(true);
    setEolMode(EolUnix);
    setTabWidth(2);
    setAutoIndent(true);
    setUpLexer();
    setUpMarks();
    setMarginType(0, NumberMargin);
    setMarginLineNumbers(0, true);
    setMarginsFont(monospaceFont({"Terminal", "Courier New", "DejaVu Sans Mono", "Monospace"}));
    setMarginWidth(1, 0);
    // The horizontal scroll bar shows only for lines wider than the editor.
    SendScintilla(SCI_SETSCROLLWIDTH, 1);
    SendScintilla(SCI_SETSCROLLWIDTHTRACKING, true);
    fitLineNumberMargin();
    connect(this, &QsciScintilla::linesChanged, this, [this] { fitLineNumberMargin(); });
    // An edited line keeps its colours over all its text.
    connect(this, &QsciScintilla::textChanged, this, [this] {
        if (!painted_.empty()) repaintMarks();
    });
}

void ScriptSourceEditor::setUpLexer()
{
    auto* lexer = new QsciLexerPascal(this);
    QFont font = monospaceFont({"Courier New", "Liberation Mono", "DejaVu Sans Mono", "Monospace"});
    lexer->setDefaultFont(font);
    lexer->setFont(font, -1);
    for (int style : {QsciLexerPascal::Comment, QsciLexerPascal::CommentParenthesis, QsciLexerPascal::CommentLine})
        lexer->setColor(Qt::blue, style);
    // Reserved words bold black, so that they do not look like comments.
    QFont bold = font;
    bold.setBold(true);
    lexer->setFont(bold, QsciLexerPascal::Keyword);
    lexer->setColor(Qt::black, QsciLexerPascal::Keyword);
    setLexer(lexer);
}

void ScriptSourceEditor::setUpMarks()
{
    using mapcore::LineMark;
    for (LineMark mark : {LineMark::Breakpoint, LineMark::Current, LineMark::CurrentBreakpoint}) {
        markerDefine(Background, markerOf(mark));
        setMarkerBackgroundColor(rgb(mapcore::coloursOf(mark)->background), markerOf(mark));
    }
    indicatorDefine(TextColorIndicator, kWhiteText);
    setIndicatorForegroundColor(Qt::white, kWhiteText);
    indicatorDefine(TextColorIndicator, kRedText);
    setIndicatorForegroundColor(Qt::red, kRedText);
}

void ScriptSourceEditor::fitLineNumberMargin() { setMarginWidth(0, QString("00%1").arg(lines())); }

std::string ScriptSourceEditor::text() const { return QsciScintilla::text().toStdString(); }

void ScriptSourceEditor::replaceText(const std::string& text)
{
    setText(fromUtf8(text));
    SendScintilla(SCI_EMPTYUNDOBUFFER);
}

int ScriptSourceEditor::caretRow() const
{
    int line = 0, index = 0;
    getCursorPosition(&line, &index);
    return line + 1;
}

void ScriptSourceEditor::putCaret(int row, int column) { setCursorPosition(row - 1, column - 1); }

int ScriptSourceEditor::visibleRows() const { return static_cast<int>(SendScintilla(SCI_LINESONSCREEN)); }

void ScriptSourceEditor::repaintMarks()
{
    for (int marker : {1, 2, 3}) markerDeleteAll(marker);
    int last = lines() - 1;
    for (int indicator : {kWhiteText, kRedText}) clearIndicatorRange(0, 0, last, lineLength(last), indicator);
    painted_ = marks_ ? marks_() : std::map<int, mapcore::LineMark>{};
    for (auto [row, mark] : painted_) {
        if (row < 1 || row > lines() || mark == mapcore::LineMark::None) continue;
        markerAdd(row - 1, markerOf(mark));
        int indicator = mark == mapcore::LineMark::CurrentBreakpoint ? kRedText : kWhiteText;
        fillIndicatorRange(row - 1, 0, row - 1, lineLength(row - 1), indicator);
    }
    viewport()->update();
}

QString ScriptSourceEditor::wordAtCaret() const
{
    int line = 0, index = 0;
    getCursorPosition(&line, &index);
    return wordAtLineIndex(line, index);
}
