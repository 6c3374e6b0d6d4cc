#pragma once
// Widget tests: answers the next message box a command opens, records what it asked, and
// checks the question before a main window closes.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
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

// Closing `window` with something to lose asks `question` with Yes, No and Cancel: Cancel
// keeps the window open, No after the `exit` action closes it.
inline void expectCloseQuestion(QWidget& window, QAction* exit, const QString& question)
{
    AskedBox asked;
    answerNextMessageBox(QMessageBox::Cancel, asked);
    EXPECT_FALSE(window.close());
    EXPECT_EQ(asked.text, question);
    EXPECT_EQ(asked.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_TRUE(window.isVisible());

    answerNextMessageBox(QMessageBox::No, asked);
    exit->trigger();
    EXPECT_FALSE(window.isVisible());
}
