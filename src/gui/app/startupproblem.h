// What the program tells the user when its data cannot be made ready at start-up.
#pragma once

#include "core/base/programfolder.h"
#include "core/settings/settings.h"

#include <string>

namespace velor {

enum class StartupProblem
{
    UserData,      ///< the user's data folder cannot be created or filled
    WorkingCopies, ///< the private folder of the fluid working copies cannot be made
    Settings,      ///< the settings file cannot be read
};

/// Shows the problem in the user's language (the message file of the stored language, English
/// captions when that cannot be read) followed by `detail`, and writes it to standard error.
void showStartupProblem(SettingsStore& store, const ProgramFolder& folder, StartupProblem problem,
                        const std::string& detail);

} // namespace velor
