// Window text measured by 6-pixel glyphs in a single-byte code page.
#pragma once

#include <gtest/gtest.h>

#include "app/client_info.h"
#include "tests/support/restore_guard.h"
#include "ui/text_metrics.h"
#include "ui/window.h"

namespace tol::test {

class FixedTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetUITextMetrics(&metrics);
        restore.Save(g_codePage);
        g_codePage = 1252;
    }
    void TearDown() override { SetUITextMetrics(nullptr); }

    FixedTextMetrics metrics{6};
    UIWindow measurer;
    RestoreGuard restore;
};

}  // namespace tol::test
