// Reads the update settings, writing the defaults that are missing.

#include "update_settings.h"

namespace {

// An existing value wins even when it is empty, since the test is for the key and not for its
// content.
QVariant setting(QSettings& s, const QString& key, const QVariant& fallback)
{
    if (!s.contains(key)) s.setValue(key, fallback);
    return s.value(key, fallback);
}

}  // namespace

std::unique_ptr<QSettings> openProgramSettings()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, "Quenlow", "Vellmark Pro");
}

UpdateSettings UpdateSettings::load(QSettings& s)
{
    UpdateSettings u;
    s.beginGroup("1.0");
    u.host = setting(s, "Host", kDefaultUpdateHost).toString();
    while (u.host.endsWith('/')) u.host.chop(1);
    // Trailing slashes are gone by now, because kUpdatePath brings its own leading one.
    u.url = u.host + kUpdatePath;
    // Derived from Host and rewritten on each load, so an edit of URL alone does not last.
    s.setValue("URL", u.url);
    u.agent = setting(s, "Agent", "TWebUpdate").toString();
    u.format.signature = setting(s, "Signature", "WebUpdate").toString().toStdString();
    u.tempDirectory = setting(s, "TempDirectory", ".").toString();
    u.format.dateFormat = setting(s, "DateFormat", "mm/dd/yyyy").toString().toStdString();
    u.format.dateSeparator = setting(s, "DateSeparator", "/").toString().toStdString();
    u.format.timeFormat = setting(s, "TimeFormat", "hh:nn").toString().toStdString();
    u.format.timeSeparator = setting(s, "TimeSeparator", ":").toString().toStdString();
    u.postUpdateInfo = setting(s, "PostUpdateInfo", false).toBool();
    // Zero, negative and non-numeric values all end as 100 ms, since toInt() gives 0 for text that
    // is no number.
    u.timeoutMs = std::max(100, setting(s, "TimeoutMs", 15000).toInt());
    // Read without setting(), so that no empty entry is created before an address has been
    // remembered.
    u.lastUrlEntry = s.value("WebUpdates/LastURLEntry").toString();
    s.endGroup();
    return u;
}

void UpdateSettings::rememberAddress(QSettings& s, const QString& address)
{
    // The full path of the entry load() reads inside its group; `s` must have no group open here,
    // or the key would land below that group.
    s.setValue("1.0/WebUpdates/LastURLEntry", address);
    s.sync();
}
