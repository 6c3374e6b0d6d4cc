#pragma once
// `TMapSetProperties`: the names of the eight layers.

#include <QDialog>
#include <array>
#include <string>

class QLineEdit;

class TMapSetProperties : public QDialog {
    Q_OBJECT
public:
    explicit TMapSetProperties(QWidget* parent = nullptr);

    void load(const std::array<std::string, 8>& names);  // Windows-1252 bytes
    std::array<std::string, 8> result() const;

private:
    std::array<QLineEdit*, 8> edits_{};
};
