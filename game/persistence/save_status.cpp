/*
 * Keeps one save status for the whole process and turns it, or a failed file operation, into short
 * wording for the player.
 */
#include "game/persistence/save_status.h"

#include <cctype>
#include <cerrno>
#include <cstring>

namespace game {

SaveStatus& save_status() {
  static SaveStatus status;
  return status;
}

void reset_save_status() {
  save_status() = SaveStatus{};
}

std::string save_problem_line() {
  const SaveStatus& status = save_status();
  // Progress missing from the file outranks a save that is bound to fail, so with both set only
  // the first is told.
  if (!status.unsaved.empty())
    return "Progress not saved: " + status.unsaved +
           (status.leaving_warned ? ". Exit again to leave without it." : "");
  if (!status.cannot_save.empty()) return "Progress cannot be saved: " + status.cannot_save;
  return {};
}

std::string save_problem_reason(const FileResult& failure) {
  switch (failure.code) {
    // No system error code: the reason is picked from failure.problem after the switch.
    case 0:
      break;
    case ENOSPC:
      return "disk full";
#ifdef EDQUOT
    case EDQUOT:
      return "disk quota used up";
#endif
    case EROFS:
      return "the disk is read-only";
    case EACCES:
    case EPERM:
      return "no permission to write in the data folder";
    case EISDIR:
      return "save.dat is a folder";
    case ENOENT:
    case ENOTDIR:
      return "the data folder is gone";
    case EIO:
      return "disk error";
    default: {
      std::string text = std::strerror(failure.code);
      if (!text.empty())
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
      return text;
    }
  }
  if (failure.problem == FileResult::Problem::NotAFile) return "save.dat is not a file";
  if (failure.problem == FileResult::Problem::TooLarge) return "the save is too large";
  return "the save file could not be written";
}

}  // namespace game
