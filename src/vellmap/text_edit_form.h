#pragma once
// `TTextEditForm`: the applets' Text window. A stay-on-top window whose client area is one
// multi-line edit, `Memo`; it shows the core's TextWindow and hands the user's typing back.

#include <QDialog>

#include "mapcore/api/text_window.h"

class QPlainTextEdit;

class TTextEditForm : public QDialog, private mapcore::TextWindowView {
    Q_OBJECT
public:
    TTextEditForm(mapcore::TextWindow& text, QWidget* parent = nullptr);
    ~TTextEditForm() override;

    // Shows the window modally; returns when the user has closed it.
    void showModal();
    QPlainTextEdit* memo() const { return memo_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // mapcore::TextWindowView
    void captionChanged() override;
    void lineAdded(const std::string& line) override;
    void textReplaced() override;
    void visibilityChanged() override;

    void centreOnScreen();

    mapcore::TextWindow& text_;
    QPlainTextEdit* memo_;
    bool updatingMemo_ = false;  // the memo is being filled from the core, not typed into
};
