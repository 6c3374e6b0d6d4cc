#pragma once
// The IDE tool bar's run and debug icons, drawn here: icon themes have no step icons, and
// their play icons are grey symbols that look disabled.

#include <QIcon>

enum class DebugIcon { Play, Pause, StepOver, TraceInto, Stop };

QIcon debugIcon(DebugIcon which);
