// The login windows' character server requests: each builder's bytes, sized to the
// length table, and the requests that cannot be carried are refused whole.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/mode_msg.h"
#include "net/login_mode.h"
#include "tests/support/builder_case.h"
#include "tests/support/case_name.h"

namespace {

using tol::test::BuilderCase;
using tol::test::Bytes;

class LoginWindowPackets : public testing::TestWithParam<BuilderCase> {};

TEST_P(LoginWindowPackets, AreLaidOutByteForByte) { EXPECT_EQ(GetParam().build(), GetParam().want); }

const char kName[24] = "Renamed";

Bytes Kept(uint32_t aid, const std::vector<uint32_t>& ids) { return BuildKeepChars(aid, ids); }

INSTANTIATE_TEST_SUITE_P(
    Builders, LoginWindowPackets,
    testing::Values(BuilderCase{"DeletionReserved",
                                [] { return BuildCharDeleteReserve(0x11223344); },
                                {0x27, 0x08, 0x44, 0x33, 0x22, 0x11}},
                    BuilderCase{"ReservationCancelled",
                                [] { return BuildCharDeleteCancel(0x11223344); },
                                {0x2B, 0x08, 0x44, 0x33, 0x22, 0x11}},
                    BuilderCase{
                        "TwoKept",
                        [] {
                            return Kept(0x0A0B0C0D, {0x502, 0x505});
                        },
                        {0x8C, 0x02, 0x0D, 0x0C, 0x0B, 0x0A, 0x02, 0x00, 0x00, 0x00, 0x02, 0x05, 0x00, 0x00, 0x05, 0x05,
                         0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                         0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
                    BuilderCase{"TenKeptIsRefused",
                                [] {
                                    return Kept(1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
                                },
                                {}},
                    BuilderCase{"Renamed",
                                [] { return BuildRenameChar(0x0A0B0C0D, 0x01020304, kName); },
                                {0x8D, 0x02, 0x0D, 0x0C, 0x0B, 0x0A, 0x04, 0x03, 0x02, 0x01, 'R',  'e',
                                 'n',  'a',  'm',  'e',  'd',  0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
                    BuilderCase{"RenameWithoutANameIsRefused", [] { return BuildRenameChar(1, 2, nullptr); }, {}},
                    BuilderCase{"ZoneEntry",
                                [] { return BuildZoneEntry(0x01020304, 0x05060708, 0x090A0B0C, 0x0D0E0F10, 1); },
                                {0x89, 0x08, 0x04, 0x03, 0x02, 0x01, 0x08, 0x07, 0x06, 0x05, 0x0C, 0x0B, 0x0A, 0x09,
                                 0x10, 0x0F, 0x0E, 0x0D, 0x01}}),
    tol::test::NameFromLabel(&BuilderCase::name));

TEST(LoginWindowRequests, OnlyTheWindowsRequestsAreTaken) {
    EXPECT_FALSE(SendLoginWindowRequest(MM_SETUSERID, 0, 0, 0));
    EXPECT_FALSE(SendLoginWindowRequest(MM_REQ_ADD_FRIEND, 0, 0, 0));
}

}  // namespace
