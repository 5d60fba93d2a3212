/*
 * Writes, damages and reopens the game's save file in a scratch folder, and checks what FileStore
 * recovers, refuses or reports. A write reaches the disk at a flush or when the store is
 * destroyed, so a restart stands for leaving the game and starting it again.
 */
#include "host/desktop/file_store.h"

#include <gmock/gmock.h>
#include <sys/resource.h>

#include <csignal>

#include "host/scratch.h"

namespace vantrel::test {
namespace {

using testing::HasSubstr;

class FileStoreTest : public testing::Test {
protected:
    // emplace destroys the old store before it makes the new one, so its last writes and its hold
    // on the folder are over before open runs.
    void restart() { store_.emplace(folder_.path, warnings_).open("Game"); }

    /// Only numbers are sound.
    std::optional<std::string> coins() {
        return store_->read("coins", [](std::string_view json) { return std::isdigit(json.front()) != 0; });
    }

    void save(const std::string& coins) {
        store_->write("coins", coins);
        store_->flush();
    }

    Scratch folder_;
    std::ostringstream warnings_;
    std::optional<FileStore> store_;
};

TEST_F(FileStoreTest, KeepsUnknownKeysAndWritesOnlyWhenFlushed) {
    folder_.write("Game.json", R"({"other":[1]})");
    restart();
    store_->write("coins", "5");
    EXPECT_EQ(folder_.read("Game.json"), R"({"other":[1]})");
    store_->flush();
    EXPECT_EQ(folder_.read("Game.json"), "{\"coins\":5,\"other\":[1]}\n");
}

TEST_F(FileStoreTest, SetsEachDamagedFileAsideAndUsesTheLastGoodCopy) {
    // Cut short, empty, no object, a value that the check in coins() refuses, and nesting deep
    // enough to exhaust the stack of a parser that recurses.
    const std::string damages[] = {R"({"coins":)", "", "[7]", R"({"coins":"many"})", std::string(100'000, '[')};
    restart();
    save("5");
    for (const std::string& damage : damages) {
        folder_.write("Game.json", damage);
        restart();
        EXPECT_EQ(coins(), "5");
        // Leaves nothing pending that the next restart could write over the new damage.
        store_->flush();
        EXPECT_EQ(folder_.read("Game.json"), "{\"coins\":5}\n");
    }
    for (std::size_t i = 0; i < std::size(damages); ++i)
        EXPECT_EQ(folder_.read("Game.json.damaged-" + std::to_string(i + 1)), damages[i]);
}

TEST_F(FileStoreTest, StartsAfreshWhenThePlayerHasRemovedTheFile) {
    restart();
    save("5");
    std::filesystem::remove(folder_.path / "Game.json");
    restart();
    // The last good copy stands in for a damaged file, not for a missing one.
    EXPECT_EQ(coins(), std::nullopt);
}

TEST_F(FileStoreTest, RefusesASecondGameAnUnreadableFileAndANameThatLeavesTheFolder) {
    restart();
    EXPECT_THAT([&] { FileStore(folder_.path, warnings_).open("Game"); },
                testing::ThrowsMessage<StoreInUse>(HasSubstr("already running")));

    folder_.write("blocker", "");
    EXPECT_THAT([&] { FileStore(folder_.path / "blocker/saves", warnings_).open("Game"); },
                testing::ThrowsMessage<std::runtime_error>(HasSubstr("cannot open the save folder")));

    // A folder in the file's place cannot be read whatever rights the test runs with.
    std::filesystem::create_directory(folder_.path / "Game.json");
    EXPECT_THAT([&] { restart(); }, testing::ThrowsMessage<std::runtime_error>(HasSubstr("cannot read")));
    EXPECT_THROW(store_->open("../Game"), std::runtime_error);
}

TEST_F(FileStoreTest, AFailedWriteIsReportedLeavesTheOldRecordAndIsTriedAgainAtExit) {
    restart();
    save("5");

    // Exceeding the limit raises a signal that ends the program by default; ignored, it leaves a
    // write that fails.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // The record takes 12 bytes, so 4 are too few. Only the soft limit drops, as a lowered hard
    // limit could not be raised again.
    const rlimit nearly_full{4, usual.rlim_max};
    setrlimit(RLIMIT_FSIZE, &nearly_full);
    save("6");
    setrlimit(RLIMIT_FSIZE, &usual);

    EXPECT_THAT(warnings_.str(), HasSubstr("cannot save"));
    EXPECT_EQ(folder_.read("Game.json"), "{\"coins\":5}\n");
    restart();
    EXPECT_EQ(coins(), "6");
}

}  // namespace
}  // namespace vantrel::test
