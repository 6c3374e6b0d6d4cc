#pragma once
// What applets need of vellmap: Qt's standard input and message boxes, the tile selector,
// the Text window, repaints of the map view and the question about calls into shared
// libraries.

#include <QString>
#include <functional>

#include "mapcore/api/script_host.h"
#include "mapcore/app/app_state.h"

class QWidget;
class MapGridView;
class TTileSelect;
class TTextEditForm;

class QtScriptHost : public mapcore::ScriptHost {
public:
    struct Windows {
        QWidget* parent = nullptr;  // of the dialogs
        MapGridView* grid = nullptr;
        TTileSelect* tileSelect = nullptr;
        TTextEditForm* textForm = nullptr;
        std::function<void()> layerChoiceChanged;  // show the tool state's layer choice
    };
    QtScriptHost(const mapcore::AppState& app, Windows windows) : app_(app), windows_(std::move(windows)) {}
    // The Text window shows the session's text, so it comes after the session and its host.
    void setTextForm(TTextEditForm* form) { windows_.textForm = form; }
    // The script IDE window, which applets see as `Self`; it is made after the host.
    void setIdeWindow(QWidget* window, mapcore::ScriptWindow& self)
    {
        ideWindow_ = window;
        scriptWindow_ = &self;
    }

    std::optional<std::string> inputBox(const std::string& caption, const std::string& prompt,
                                        const std::string& text) override;
    void showMessage(const std::string& text) override;
    bool confirm(const std::string& caption, const std::string& text) override;
    std::optional<int> selectTile(const std::string& caption) override;
    void editText(mapcore::TextWindow& text) override;
    std::optional<std::string> refuseExternalRoutines(const std::vector<tavric::ExternalDeclaration>& routines) override;

    void cellChanged(int column, int row) override;
    void repaintMapNow() override;
    void layerChoiceChanged() override;
    void processEvents() override;
    mapcore::ScriptWindow& scriptWindow() override
    {
        return scriptWindow_ ? *scriptWindow_ : mapcore::ScriptHost::scriptWindow();
    }

private:
    // The window an applet's dialog belongs to: the IDE while it shows, so that the dialog
    // is not hidden behind that stay-on-top window.
    QWidget* dialogParent() const;

    const mapcore::AppState& app_;
    Windows windows_;
    QWidget* ideWindow_ = nullptr;
    mapcore::ScriptWindow* scriptWindow_ = nullptr;
};

// The question put before an applet that calls into shared libraries may run.
QString externalRoutinesQuestion(const std::vector<tavric::ExternalDeclaration>& routines);
