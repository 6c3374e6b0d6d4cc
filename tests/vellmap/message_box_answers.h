#pragma once
// Widget tests: answers the next message box a command opens, and records what it asked.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

struct AskedBox {
    QString text;
    QMessageBox::StandardButtons buttons;
};

// Clicks `answer` in the next modal message box and fills `asked` with its text and buttons.
inline void answerNextMessageBox(QMessageBox::StandardButton answer, AskedBox& asked)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer, &asked] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        asked = {box->text(), box->standardButtons()};
        box->button(answer)->click();
        timer->deleteLater();
    });
    timer->start(10);
}
