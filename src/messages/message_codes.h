#pragma once

// The codes by which the cores report what went wrong. A core returns a code with its
// arguments (a file name, the system's reason, a picture number) as a value; the words for
// each code stand once, in both languages, in message_table.cpp.

namespace monopx {

// What went wrong with a file.
enum class FileErrorKind {
    Other,                 // only the error's own message describes it
    IsFolder,              // "is a folder, not a file"
    CannotOpen,            // "cannot be opened for reading"
    CannotRead,            // "cannot be read"
    TooLarge,              // "is too large for a picture file"
    NoFileName,            // "is no file name"
    CannotCreate,          // "cannot be created"
    CannotWrite,           // "cannot be written"
    CannotFlush,           // "cannot be written to the disk"
    CannotReplace,         // "cannot be replaced"
    CannotRenameToBackup,  // "cannot be renamed to its backup"
    NotAnImage,            // "is not an image that can be read"
    WriteProtected,        // "is write-protected": no write bit, refused also for root
    NotRegularFile,        // "is not a regular file" (a FIFO, a device, a socket)
};

// Why a GROB text could not be read.
enum class GrobErrorKind {
    NoKeyword,      // "the file ends before the GROB keyword"
    NoSize,         // "the file ends before the width and height of the GROB"
    DigitsMissing,  // "the file ends before all digits of the GROB were read"
    NotGrobText,    // "it is not GROB text": binary bytes where text should be
};

// Why a binary GROB object could not be read.
enum class GrobBinaryErrorKind {
    HeaderOnly,      // "the file ends before the GROB object"
    NotGrob,         // "the object is not a GROB"
    SizesMissing,    // "the file ends before the length, height and width of the GROB"
    LengthMismatch,  // "the length of the GROB does not match its width and height"
    RowsMissing,     // "the file ends before all rows of the GROB were read"
};

// Why the bytes of a bitmap file could not be decoded.
enum class BmpProblem {
    NotBitmap,         // "it is no bitmap file"
    UnknownHeader,     // "its bitmap header is of an unknown kind"
    CutShort,          // "the bitmap file is cut short" (its header or colours)
    EndsEarly,         // "the bitmap file ends early: ...": fewer pixel rows than it declares
    UnsupportedSize,   // "its picture size is not supported"
    Compressed,        // "it is a compressed bitmap"
    UnsupportedDepth,  // "its colour depth is not supported"
};

// Why the directory of a gallery file does not fit the file.
enum class GalleryIndexProblem {
    ShorterThanDirectory,  // "the gallery file is damaged: it is shorter than its directory"
    TooLarge,              // "the gallery file is too large"
    EntryOutside,          // "... the directory entry of picture <n> points outside ..."
    NoFreeEntry,           // "the gallery file is damaged: its directory has no free entry"
};

// The failures of the gallery store's own.
enum class GalleryFailure {
    None,
    File,            // file_error: the file cannot be read or written
    Damaged,         // index_error: the directory does not fit the file
    Picture,         // picture, bmp_problem: "picture <n> of the gallery cannot be read: ..."
    EmptyPicture,    // "an empty picture cannot be put into the gallery"
    WouldGrowLarge,  // "the gallery file would grow too large"
    UnknownAction,   // action: "the gallery knows no action \"<action>\""
    SlotChanged,     // picture: the slot dragged to the waste basket shows another picture now
};

// Why a Kermit transfer did not complete.
enum class TransferErrorKind {
    PortNotOpened,    // "the serial port cannot be opened" (the port, the system's reason)
    LineFailed,       // "the serial line failed" (the system's reason)
    TooManyRetries,   // "the other side does not answer (too many retries)": only silence
    RemoteError,      // "the other side stopped the transfer" (its text)
    RemoteCancelled,  // "the other side cancelled the transfer"
    Cancelled,        // "the transfer was cancelled"
    NothingReceived,  // "the other side sent no file"
    NoisyLine,        // "the line is too noisy (too many damaged packets)"
    Unsupported,      // "the other side uses a kind of packet ..." (the packet's type)
    TooLarge,         // "the file is larger than 1 MiB"
    WrongParity,      // "the other side uses another parity" (the parity it uses: "even" ...)
    EightBitRefused,  // "the other side refuses the 8th-bit prefixing a line with parity needs"
};

// Why the folder of a batch conversion (monopx-cli convert --out-dir) cannot be used. The
// folder and its missing parents are made as `mkdir -p` makes them; these are the cases where
// that is not possible.
enum class FolderProblem {
    NoFolderName,        // "is no folder name" (an empty name)
    BadName,             // "is not a usable folder name" (too long, a loop of links)
    IsFile,              // "is a file, not a folder"
    FileInTheWay,        // "cannot be made: \"%1\" is a file, not a folder" (a part of the path)
    CannotCreate,        // "the folder cannot be created" (the system's reason)
    ParentCannotCreate,  // "its parent folder \"%1\" cannot be created" (the system's reason)
};

// Why a print cannot be laid out on the sheet.
enum class PrintLayoutProblem {
    EmptySize,        // "Width and height must be greater than 0 mm."
    NoPrintableArea,  // "The printer reports no printable area."
};

// Reasons of the settings file.
enum class SettingsProblem {
    ReadOnly,  // "the file is read-only"
};

}  // namespace monopx
