#pragma once
// The IDE's source editor `ed`: QScintilla with its Pascal lexer, comments in blue, a
// monospace font, a line-number margin that sizes itself and the line colours of
// breakpoints and the executing line, as the IDE's controller reports them.

#include <Qsci/qsciscintilla.h>

#include <functional>
#include <map>

#include "mapcore/ide/ide_rules.h"
#include "mapcore/ide/ide_views.h"

class ScriptSourceEditor : public QsciScintilla, public mapcore::SourceEditor {
    Q_OBJECT
public:
    explicit ScriptSourceEditor(QWidget* parent = nullptr);

    // Where the line marks come from: rows (from 1) and how each is marked.
    void setMarkSource(std::function<std::map<int, mapcore::LineMark>()> marks) { marks_ = std::move(marks); }
    // The identifier at the caret, for context help.
    QString wordAtCaret() const;

    // mapcore::SourceEditor
    std::string text() const override;
    void replaceText(const std::string& text) override;
    bool modified() const override { return isModified(); }
    void setModified(bool modified) override { QsciScintilla::setModified(modified); }
    int caretRow() const override;
    void putCaret(int row, int column) override;
    int topRow() const override { return firstVisibleLine() + 1; }
    int visibleRows() const override;
    void setTopRow(int row) override { setFirstVisibleLine(row - 1); }
    void repaintMarks() override;

private:
    void setUpLexer();
    void setUpMarks();
    void fitLineNumberMargin();

    std::function<std::map<int, mapcore::LineMark>()> marks_;
    std::map<int, mapcore::LineMark> painted_;
};
