// Where the data lives. Every part of the program (pages, editors, reports, the CLI) asks a
// ProgramFolder for a folder instead of building paths itself. There are three places:
//
//  * The shipped data (`root()`): Fluids, HeatExch, TechData and Language as delivered. Read only
//    at run time. Beside the executable in the build folder; `<prefix>/share/velor` when installed.
//  * The user's data (`userRoot()`): what the user changes or creates — the fluid database once
//    edited (`userFluids()`), the customer and person files and the project files (`projects()`),
//    the reports (`reports()`). `$XDG_DATA_HOME/velor` (`~/.local/share/velor`). Made from the
//    shipped data at first start by `PrepareUserData`; a reinstall never touches it.
//  * The working copies (`workingCopies()`): the private folder of one running program or one CLI
//    call where the fluid working files (Liquids.tmp, ...) live; see WorkFolder.
//
// A ProgramFolder built from one root (tests, `velor-cli --root DIR`) keeps everything in that
// root; `withWorkingCopies` then still moves the working copies into a private folder.
#pragma once

#include "core/base/result.h"

#include <filesystem>

namespace velor {

class ProgramFolder
{
public:
    ProgramFolder() = default;
    /// Shipped and user data both in `root`; working copies in `root/Fluids`.
    explicit ProgramFolder(std::filesystem::path root) : m_root(root), m_userRoot(std::move(root)) {}
    /// Shipped data in `shippedRoot`, the user's data in `userRoot`.
    ProgramFolder(std::filesystem::path shippedRoot, std::filesystem::path userRoot)
        : m_root(std::move(shippedRoot)), m_userRoot(std::move(userRoot))
    {
    }

    /// The executable's folder, or an empty path if it cannot be determined.
    static std::filesystem::path executableFolder();
    /// A ProgramFolder rooted at the executable's folder (shipped and user data in one).
    static ProgramFolder beside();
    /// The user's data folder: `$XDG_DATA_HOME/velor`, else `$HOME/.local/share/velor`; empty when
    /// neither variable gives an absolute path.
    static std::filesystem::path userDataFolder();
    /// The shipped data of a program in `executableFolder`: that folder when it holds HeatExch
    /// (the build folder), else `../share/velor` when that does (an installation), else the
    /// executable's folder so that missing files are named where they were looked for.
    static std::filesystem::path shippedDataFolder(const std::filesystem::path& executableFolder);
    /// Where a program started from `executableFolder` finds its data: the shipped data and the
    /// user's data folder (`userData`, default `userDataFolder()`; the shipped folder when empty).
    static ProgramFolder locate(const std::filesystem::path& executableFolder,
                                std::filesystem::path userData = userDataFolder());

    /// The same folders with the working copies in `folder`.
    ProgramFolder withWorkingCopies(std::filesystem::path folder) const
    {
        ProgramFolder copy = *this;
        copy.m_work = std::move(folder);
        return copy;
    }

    /// The shipped data folder.
    const std::filesystem::path& root() const { return m_root; }
    /// The user's data folder (equal to `root()` for a single-folder ProgramFolder).
    const std::filesystem::path& userRoot() const { return m_userRoot; }
    bool valid() const { return !m_root.empty(); }
    /// True when the user's data is kept apart from the shipped data.
    bool separateUserData() const { return m_userRoot != m_root; }

    // ---- Shipped, read-only ----
    std::filesystem::path heatExch() const { return m_root / "HeatExch"; }
    std::filesystem::path techData() const { return m_root / "TechData"; }
    std::filesystem::path drawings() const { return m_root / "TechData" / "Drawing"; }
    std::filesystem::path language() const { return m_root / "Language"; }
    std::filesystem::path shippedFluids() const { return m_root / "Fluids"; }

    // ---- The fluid database ----
    /// The fluid database to read: the user's copy when it holds a liquid list, else the shipped one.
    std::filesystem::path fluids() const;
    /// The fluid database the editors write (the user's copy; `PrepareUserData` creates it).
    std::filesystem::path userFluids() const { return m_userRoot / "Fluids"; }
    /// The folder of the fluid working copies: the private folder when one was set, else `fluids()`.
    std::filesystem::path workingCopies() const { return m_work.empty() ? fluids() : m_work; }

    // ---- The user's data ----
    /// Project files, Customers.dat and Persons.dat.
    std::filesystem::path projects() const { return m_userRoot / "Projects"; }
    std::filesystem::path reports() const { return m_userRoot / "Reports"; }

private:
    std::filesystem::path m_root;
    std::filesystem::path m_userRoot;
    std::filesystem::path m_work;
};

/// Makes the user's data folder ready: creates it with Fluids, Projects and Reports, copies the
/// shipped fluid database into the user's Fluids when that holds no liquid list yet, and copies
/// the shipped files of Projects and Reports that the user's folders lack. Existing files are never
/// overwritten; each copy goes to a scratch name first and is renamed into place. Nothing happens
/// for a single-folder ProgramFolder. An error names the file or folder that failed.
Status PrepareUserData(const ProgramFolder& folder);

} // namespace velor
