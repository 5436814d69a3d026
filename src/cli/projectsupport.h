// Helpers the project, rate and report commands share: the duty file of the rate command and
// the fluid working copies of a project in a private folder.
#pragma once

#include "core/base/codepage.h"
#include "core/base/programfolder.h"
#include "core/base/result.h"
#include "core/engine/run.h"
#include "core/project/projectfile.h"

#include <QString>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velor::cli {

/// Builds the fluid working copies of the duty in `scratch` from the program's fluid database,
/// as opening the project in the program does: the hot liquid, or the vapor and its condensate;
/// then the cold liquid. Fluids that are not in the database are simply left out.
Status buildWorkingCopies(const ProgramFolder& folder, const std::filesystem::path& scratch,
                          const TProjectFileRec& rec, CodePage codePage);

/// A duty file of the rate command: the duty (base units) and the sizes to rate.
struct DutyFile
{
    Duty duty;
    std::vector<std::string> sizes;
};

/// Parses DUTY.json (base units). `needSizes` is false when the sizes come from elsewhere. On a
/// malformed file `error` names the field.
std::optional<DutyFile> readDuty(const QString& path, bool needSizes, QString& error);

} // namespace velor::cli
