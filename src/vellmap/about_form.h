#pragma once
// The map editor's About window: the program's icon, "Vellmark Pro - Version 1.2.0.0",
// the program's notice and the libraries' licences, and OK.

#include <QDialog>

class TAboutForm : public QDialog {
    Q_OBJECT
public:
    explicit TAboutForm(QWidget* parent = nullptr);
};
