#pragma once

#include <gtest/gtest.h>

#include <QFont>
#include <QTemporaryDir>
#include <memory>

#include "app/form1.h"
#include "support/recording_dialogs.h"
#include "support/session_test_access.h"
#include "support/window_start.h"
#include "support/window_test_access.h"

namespace monopx::testing_support {

// Where the text tool's window tests begin: a main window started (see start_window) and
// activated, its font dialog answering DejaVu Sans at 20 pixels.
class TextWindowFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        form_ = start_window(folder_, setting_);
        ASSERT_NE(form_, nullptr);
        form_->FormActivate();
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(20);
        setting_.dialogs.font = font;
    }

    Picture& picture() { return SessionTestAccess::picture(WindowTestAccess::session(*form_)); }

    QTemporaryDir folder_;
    WindowSetting setting_;
    std::unique_ptr<TForm1> form_;
};

}  // namespace monopx::testing_support
