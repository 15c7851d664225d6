// Loading windows by name from a resource file ("file~NAME"), reading child entries through
// the program's object table, and the default storage from which objects built in code take
// their bitmaps and images.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/toolkit/display_image.h"

#include "platform/toolkit/window.h"

class UI_STORAGE;
class STORAGE_STREAM;

// The texts a failed load reports into the window's error routine (WOS_ERROR); not shown.
inline constexpr const char* kFileNotFound = "File %s was not found.";
inline constexpr const char* kObjectNotFound = "Object %s was not found.";
inline constexpr const char* kUnknownObject = "Unknown window object.";
// A window of "~UIW_WINDOW" that the checks of resfile/stored_object_check.h find damaged: the
// argument names the object and says what is wrong, as resdump says it. Nothing is read.
inline constexpr const char* kDamagedWindow = "damaged: %s";

// LoadWindow("file~NAME", none, none): the window NAME of "~UIW_WINDOW" (or of the object
// path given) in the storage of "file" with the extension ".DAT": the default storage when
// that is its file and it is open (so that a file moved or deleted after the start still
// serves), else a storage opened on the file in the current directory for the load. Objects
// get the user functions they name. Always a window: empty or part-filled with WOS_ERROR when
// the file, the object or a class is missing or the window is damaged. With a storage given
// it is read from there and left open; with a stream, the window record is read from the
// stream.
// The display's four ratios are those of the file during the load and put back afterwards.
std::unique_ptr<Window> LoadWindow(const char* name, UI_STORAGE* storage = nullptr,
                                   STORAGE_STREAM* stream = nullptr);

// With a stream: reads one child entry (class id, record) and returns the new object, or
// null for a class id the object table lacks (nothing more is read). With a "file~object"
// name and no stream: a window loaded by that name, or null when the storage cannot be opened
// or reports an error after the load.
std::unique_ptr<WindowObject> NewObjectByID(const char* name, UI_STORAGE* storage,
                                            STORAGE_STREAM* stream);

// The default storage (not owned; null: none).
void SetDefaultStorage(UI_STORAGE* storage);
UI_STORAGE* DefaultStorage();

// An image object (class 21 in "~UI_BITMAP", 22 in "~UI_ICON") read from `storage` into
// `image`; false, leaving it empty, when the storage is absent or in error or the object is
// missing or damaged. Changes the storage's current directory to `directory`.
bool ReadImage(UI_STORAGE* storage, const char* directory, const char* name, int16_t classID,
               DisplayImage& image, std::vector<uint8_t>* keepBytes = nullptr);
