// The open map's change history, its unsaved changes and the question before closing.

#include "map_document.h"

#include <algorithm>

namespace mapcore {

namespace {
constexpr const char* kUnrecordedChanges = "Unrecorded Changes";
constexpr const char* kRestoredPrefix = "Restored: ";
}  // namespace

MapSnapshot MapDocument::snapshot() const
{
    return takeSnapshot(levels_, header_, currentLevel_, history_.newest());
}

void MapDocument::startHistory(const std::string& command)
{
    // A map made or opened inside a change group (by an applet) starts a history of its
    // own; the group's end records what the rest of the run changed on it.
    history_.start(takeSnapshot(levels_, header_, currentLevel_, nullptr), command, level().title());
    view_->historyChanged();
}

void MapDocument::markSaved() { history_.setSaved(snapshot()); }

void MapDocument::recordChange(const std::string& command, const std::string* levelTitle, bool coalesce)
{
    if (groupDepth_ > 0) return;
    if (history_.record(snapshot(), command, levelTitle ? *levelTitle : level().title(), coalesce))
        view_->historyChanged();
}

void MapDocument::beginChangeGroup(const std::string& command)
{
    if (groupDepth_++ == 0) groupCommand_ = command;
}

void MapDocument::endChangeGroup()
{
    if (groupDepth_ == 0 || --groupDepth_ > 0) return;
    recordChange(groupCommand_);
}

bool MapDocument::restoreFromHistory(std::uint64_t entryId)
{
    if (!history_.find(entryId)) return false;
    recordChange(kUnrecordedChanges);  // nothing yet recorded is lost by the jump
    const HistoryEntry* target = history_.find(entryId);
    if (!target) return false;  // dropped to make room for the changes just recorded
    MapSnapshot wanted = target->state;
    std::string command = kRestoredPrefix + target->command;
    std::string title = target->levelTitle;

    MapSnapshot now = restoreLevels(wanted, levels_);
    header_ = *wanted.header;
    header_.setCellSize(static_cast<std::uint8_t>(cellSize_));  // the zoom stays as the user set it
    header_.setLevelCount(static_cast<std::uint16_t>(std::min<std::size_t>(levels_.size(), 65535)));
    currentLevel_ = std::clamp(wanted.currentLevel, 0, static_cast<int>(levels_.size()) - 1);
    now.currentLevel = currentLevel_;
    history_.record(std::move(now), std::move(command), std::move(title));

    view_->levelListChanged();
    view_->mapChanged();
    view_->historyChanged();
    return true;
}

bool MapDocument::unsavedChanges() const { return modified_ || !history_.saved().matches(levels_, header_); }

bool MapDocument::confirmClose(appbase::Prompts& prompts)
{
    if (!unsavedChanges()) return true;
    switch (prompts.ask(kSaveQuestion, appbase::Buttons::YesNoCancel)) {
    case appbase::Answer::Yes: return saveMap(fileName_, prompts);
    case appbase::Answer::No: return true;
    case appbase::Answer::Cancel: break;
    }
    return false;
}

}  // namespace mapcore
