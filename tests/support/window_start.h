#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "app/form1.h"
#include "app/program_paths.h"
#include "support/program_folder.h"
#include "support/recording_dialogs.h"

namespace monopx::testing_support {

// A main window started in `folder` after write_german_settings, over `setting`'s session and
// dialogs, with `arguments` as its command line. Null, after a test failure, when the settings
// file cannot be written.
inline std::unique_ptr<TForm1> start_window(const QTemporaryDir& folder, WindowSetting& setting,
                                            const QStringList& arguments = {}) {
    if (!write_german_settings(folder)) {
        ADD_FAILURE() << "cannot write the settings file in " << folder.path().toStdString();
        return nullptr;
    }
    return std::make_unique<TForm1>(setting.session, setting.dialogs,
                                    program_paths_in(folder.path().toStdString()), arguments);
}

}  // namespace monopx::testing_support
