// Shared helpers of the fluid tests: a fresh temporary fluids folder per test.
#pragma once

#include "core/base/binary.h"
#include "core/base/recordfile.h"
#include "support/tempfolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace velor::test {

class FluidFolderTest : public ::testing::Test
{
protected:
    void SetUp() override { dir = temp.path(); }
    void TearDown() override { detail::setReplaceFailureForTesting(false); }
    Bytes bytesOf(const char* file) const { return readWholeFile(dir / file).value_or(Bytes{}); }
    void writeBytes(const char* file, const Bytes& bytes) const
    {
        ASSERT_TRUE(replaceFile(dir / file, bytes));
    }

    TempFolder temp{"velor-fluids"};
    std::filesystem::path dir;
};

} // namespace velor::test
