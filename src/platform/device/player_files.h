/** @file player_files.h Files the player takes from the game (an export) and hands to it (an import). */
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quill::device {

/** Where a file handed to the player went. */
struct HandedFile {
    bool ok = false;
    /** The desktop: the file written. The page: the name the browser downloads it under. */
    std::string where;
    /** True in the page: the file is in the browser's downloads. */
    bool downloaded = false;
    std::string error;
};

/**
 * Gives the player a file named `name` holding bytes. The desktop writes it whole into the
 * download folder (never over a link or a folder); the page has the browser download it.
 */
HandedFile HandFileToPlayer(const std::string& name, std::string_view bytes);

/**
 * The desktop's download folder: XDG_DOWNLOAD_DIR of the user's user-dirs.dirs when it names a
 * folder that exists, else the home folder.
 */
std::filesystem::path DownloadFolder();

/** A file the player handed over: its name and bytes, or why it could not be read. */
struct PlayerFile {
    std::string name;
    std::string bytes;
    std::string error;
};

/**
 * Asks the player for a file. The page opens the browser's file picker; the desktop takes the
 * next file dropped onto the window. The file arrives later through TakePlayerFile.
 */
void AskPlayerForFile();
/** True while a request waits (the desktop: a drop is taken). */
bool AsksPlayerForFile();
void StopAskingPlayerForFile();
/** True where AskPlayerForFile opens a picker (the page); false where a file is dropped (the desktop). */
bool PicksFilesInDialog();
/** The file handed over since the request, once; the request ends with it. */
std::optional<PlayerFile> TakePlayerFile();

/**
 * The window: a file was dropped onto it. Read (a plain file only) and kept for TakePlayerFile
 * when the game asks for one; otherwise left alone, and false.
 */
bool FileDropped(const std::filesystem::path& file);
/** The page: the file the player picked. */
void FileChosen(std::string name, std::string bytes);

}  // namespace quill::device
