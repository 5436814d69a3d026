// Helpers the project, rate and report commands share: the duty file of the rate command and
// private fluid working copies in a scratch folder.
#pragma once

#include "core/base/codepage.h"
#include "core/base/programfolder.h"
#include "core/base/result.h"
#include "core/engine/run.h"
#include "core/project/projectfile.h"

#include <QString>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <system_error>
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

/// A scratch folder removed when it goes out of scope.
class ScratchFolder
{
public:
    ScratchFolder()
    {
        std::random_device rd;
        std::error_code ec;
        m_path = std::filesystem::temp_directory_path(ec) / ("velor-rate-" + std::to_string(rd()));
        std::filesystem::create_directories(m_path, ec);
        m_ok = !ec;
    }
    ~ScratchFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    bool ok() const { return m_ok; }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
    bool m_ok = false;
};

} // namespace velor::cli
