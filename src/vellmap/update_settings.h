#pragma once
// The settings of the update check, kept with QSettings under the maker's key (organisation
// "Quenlow", application "Vellmark Pro", version group "1.0"), the last address used in
// the group "WebUpdates". Missing settings are written with their defaults the first time,
// so that the settings file shows every one of them.

#include <QSettings>
#include <QString>
#include <memory>

#include "helpcore/update_description.h"

struct UpdateSettings {
    QString host;          // the update server, "https://host" or "http://host:port"
    QString url;           // host + kUpdatePath
    QString lastUrlEntry;  // the address last checked
    QString agent;         // the User-Agent header
    QString tempDirectory;
    bool postUpdateInfo = false;
    int timeoutMs = 15000;  // how long the check waits for the server
    helpcore::UpdateFormat format;

    // The address the wizard proposes: the last one checked, or the configured one.
    QString proposedAddress() const { return lastUrlEntry.isEmpty() ? url : lastUrlEntry; }

    static UpdateSettings load(QSettings& settings);
    static void rememberAddress(QSettings& settings, const QString& address);
};

inline constexpr const char* kUpdatePath = "/appupdates/vm-pro/update.inf";
inline constexpr const char* kDefaultUpdateHost = "https://updates.vellmark.example";

// The program's own settings store: ~/.config/Quenlow/Vellmark Pro.conf on Linux.
std::unique_ptr<QSettings> openProgramSettings();
