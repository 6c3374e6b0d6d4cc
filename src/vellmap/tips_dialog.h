#pragma once
// The "Tips and Tricks" dialog: one tip at a time under "Did you know...", "&Next Tip"
// moving on through the eight tips in turn, "&Close". Its "&Show Tips on Startup" box is
// hidden: the tips are never shown at start.

#include <QDialog>

class QCheckBox;
class QLabel;

class TTipsDialog : public QDialog {
    Q_OBJECT
public:
    explicit TTipsDialog(QWidget* parent = nullptr);

    // Shows the tip after the one shown last, modally.
    int exec() override;
    void nextTip();
    int currentTip() const { return current_; }  // 0-based
    QString tipText() const;

private:
    void showTip();

    QLabel* tip_ = nullptr;
    QCheckBox* showOnStartup_ = nullptr;
    int current_ = -1;
};
