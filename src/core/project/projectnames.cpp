// File-name rules of the project commands.
#include "core/project/projectnames.h"

#include <system_error>

namespace velor {

// The prefix is stripped verbatim and nothing else is touched, so a title of the prefix followed
// by "Plant.dca" gives "Plant.dca" with its dot kept.
std::string projectNameFromTitle(std::string_view title)
{
    // The bare program title lacks the trailing " - " of the prefix, so it fails this test and
    // gives an empty name, just as a title from elsewhere does.
    if (!title.starts_with(kProgramTitlePrefix))
        return {};
    return std::string(title.substr(kProgramTitlePrefix.size()));
}

std::string titleForProjectName(std::string_view name)
{
    // An empty name gives the bare title, which projectNameFromTitle turns back into an empty
    // name, so the two functions round-trip.
    if (name.empty())
        return std::string(kProgramTitle);
    return std::string(kProgramTitlePrefix) + std::string(name);
}

std::string cutAtFirstDot(std::string_view fileName)
{
    // find returns npos when there is no dot, and substr(0, npos) keeps the whole name; a leading
    // dot leaves nothing, e.g. ".dca" gives "".
    return std::string(fileName.substr(0, fileName.find('.')));
}

std::string joinNameAndNumber(std::string_view projectName, std::string_view calcNo)
{
    if (!projectName.empty() && !calcNo.empty())
        return std::string(projectName) + "_" + std::string(calcNo);
    // Only one of the two can be non-empty here; when both are empty this returns calcNo, which is
    // empty.
    return std::string(projectName.empty() ? calcNo : projectName);
}

std::string titleForOpenedFile(const std::filesystem::path& file)
{
    // filename() drops the folders first, so a dot in a folder name never cuts the title:
    // "C:/a.b/Plant.v2.dca" gives the prefix + "Plant".
    return titleForProjectName(cutAtFirstDot(file.filename().string()));
}

std::optional<ChosenProjectFile> chosenProjectFile(const std::filesystem::path& folder,
                                                   std::string_view chosenName)
{
    // The dialog may hand back a full path; only its last component is the name.
    const std::string name = cutAtFirstDot(std::filesystem::path(chosenName).filename().string());
    // The test comes after cutting, so ".dca" or "x/.dca" is refused instead of naming a file by
    // its extension alone.
    if (name.empty())
        return std::nullopt;
    return ChosenProjectFile{folder / (name + std::string(kProjectExtension)), titleForProjectName(name)};
}

std::filesystem::path dialogStartFolder(const std::filesystem::path& remembered,
                                        const std::filesystem::path& projectsFolder)
{
    // With the error_code overload, a missing or unreadable folder does not throw; any failure
    // falls back to projectsFolder.
    std::error_code ec;
    if (!remembered.empty() && std::filesystem::is_directory(remembered, ec))
        return remembered;
    return projectsFolder;
}

SavePlan planSave(std::string_view title, const std::filesystem::path& folder,
                  const std::function<bool(const std::filesystem::path&)>& exists)
{
    SavePlan plan;
    const std::string name = projectNameFromTitle(title);
    if (name.empty()) {
        plan.proposal = std::string(kDefaultProjectName);
        return plan;
    }
    // An extension is a "." in the name's last component (a dot in a folder does not count).
    const auto lastSeparator = name.find_last_of("/\\");
    // The search starts after the last separator, so "a.b/Plant" finds no dot and gets ".dca",
    // while "Plant 1.2" keeps ".2".
    const auto dot = name.find('.', lastSeparator == std::string::npos ? 0 : lastSeparator + 1);
    const bool hasExtension = dot != std::string::npos;
    std::filesystem::path file = folder / (hasExtension ? name : name + std::string(kProjectExtension));
    // The caller supplies exists, so this function never queries the file system itself; the
    // existence answer alone decides between writing and asking.
    if (exists(file)) {
        plan.action = SavePlan::Action::WriteExisting;
        plan.file = std::move(file);
        // The title drops the extension: "Plant 1.2" is written under that name but titled with
        // the prefix + "Plant 1".
        plan.title = titleForProjectName(cutAtFirstDot(name));
        return plan;
    }
    // The proposal is the name exactly as the title holds it, extension included; file and title
    // stay empty.
    plan.proposal = name;
    return plan;
}

} // namespace velor
