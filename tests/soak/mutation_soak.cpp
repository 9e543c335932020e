// Runs whole extractions over thousands of mutated targets, synthetic and real: none may crash
// or hang, write outside its output folder, or hold memory out of proportion to its file; and
// runs on disk into output folders where links and FIFOs were planted.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "platform/store/DiskFileStore.h"
#include "platform/store/FileStore.h"
#include "platform/store/MemoryFileStore.h"
#include "shell/model/Session.h"
#include "tests/PlantedEntries.h"
#include "tests/corpus/CorpusPrograms.h"
#include "tests/soak/HeapUsage.h"
#include "tests/soak/SoakSeeds.h"

namespace {

using namespace redere6;

constexpr int kMutantsPerSeed = 150;
constexpr auto kRunLimit = std::chrono::seconds(5);
// Memory a run may hold beyond its input: names read through repeated pointers may repeat.
constexpr std::size_t kMemoryFactor = 64;
constexpr std::size_t kMemorySlack = 64u << 20;

// Where one mutation lands: most of what a run reads lies in the first pages; a seed's form data
// may lie further in, so half of its mutations land there.
std::size_t MutationPlace(std::size_t size, const std::vector<testsoak::ByteRange>& formData, std::mt19937& random) {
    if (!formData.empty() && random() % 2 == 0) {
        const testsoak::ByteRange& range = formData[random() % formData.size()];
        if (range.Offset < size && range.Length > 0)
            return range.Offset + random() % std::min(range.Length, size - range.Offset);
    }
    const std::size_t span = (random() % 4 == 0) ? size : std::min<std::size_t>(size, 0x3000);
    return random() % span;
}

std::vector<std::uint8_t> Mutate(std::vector<std::uint8_t> bytes, std::mt19937& random,
                                 const std::vector<testsoak::ByteRange>& formData = {}) {
    if (bytes.empty()) return bytes;
    // Counts and caps of the readers, and the block markers and long-position word of form data.
    static constexpr std::uint32_t kEdges[] = {
        0,   1,   0x7F, 0x80,  0xFF,  0xFFFF, 0x7FFFFFFF, 0x80000000u, 0xFFFFFFFFu, 0x400000, 0x3FFFFF, 580,
        581, 800, 801,  32767, 32768, 0x01FF, 0x02FF,     0x03FF,      0x04FF,      0x05FF,   0x8000};
    std::uniform_int_distribution<int> actions(0, 3);
    const int count = 1 + static_cast<int>(random() % 8);
    for (int i = 0; i < count; ++i) {
        const std::size_t at = MutationPlace(bytes.size(), formData, random);
        switch (actions(random)) {
            case 0: bytes[at] = static_cast<std::uint8_t>(random()); break;
            case 1: bytes[at] ^= static_cast<std::uint8_t>(1u << (random() % 8)); break;
            case 2: {
                const auto value = static_cast<std::uint32_t>(kEdges[random() % std::size(kEdges)] +
                                                              (random() % 3 == 0 ? bytes.size() : 0));
                for (int b = 0; b < 4 && at + static_cast<std::size_t>(b) < bytes.size(); ++b)
                    bytes[at + static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(value >> (8 * b));
                break;
            }
            default: bytes.resize(std::max<std::size_t>(1, at)); break;
        }
    }
    return bytes;
}

// Samples the heap at every yield of the run: a yield follows every item a run reads.
class HeapSampler final : public RunObserver {
public:
    explicit HeapSampler(std::size_t baseline) : baseline_(baseline) {}
    void OnYield(const WindowModel&) override { Sample(); }
    void Sample() {
        const std::size_t now = testsoak::CurrentHeapBytes();
        if (now > baseline_ && now - baseline_ > peak_) peak_ = now - baseline_;
    }
    std::size_t Peak() const { return peak_; }

private:
    std::size_t baseline_;
    std::size_t peak_ = 0;
};

void RunMutants(const std::string& name, const std::vector<std::uint8_t>& seed, std::uint32_t salt,
                const std::vector<testsoak::ByteRange>& formData = {}) {
    std::mt19937 random(salt);
    for (int n = 0; n < kMutantsPerSeed; ++n) {
        const std::vector<std::uint8_t> mutant = Mutate(seed, random, formData);
        SCOPED_TRACE(name + " mutant " + std::to_string(n));
        MemoryFileStore files;
        SilentBeeper beeper;
        HeapSampler observer(testsoak::CurrentHeapBytes());
        Session session(files, beeper);
        session.StartUp("/app");
        session.Window().Options.ObjectDetailsOption = 3;
        session.Window().Options.CompositeOption = 4;
        session.Window().Options.ShowOffsets = true;

        const auto start = std::chrono::steady_clock::now();
        session.ExtractBytes(mutant, "mutant.exe", observer);
        const auto took = std::chrono::steady_clock::now() - start;

        EXPECT_LT(took, kRunLimit);
        observer.Sample();
        EXPECT_LE(observer.Peak(), kMemoryFactor * mutant.size() + kMemorySlack);
        for (const auto& [path, bytes] : files.Files()) EXPECT_EQ(path.rfind("/app/Extract/mutant/", 0), 0u) << path;
    }
}

TEST(MutationSoak, SyntheticTargets) {
    std::uint32_t salt = 1;
    for (const auto& seed : testsoak::SyntheticSeeds()) RunMutants(seed.Name, seed.Bytes, salt++, seed.FormData);
}

constexpr int kPlantedMutantsPerSeed = 12;

// Plants in APP/Extract/mutant/ a link to a file outside, a dangling link leading outside and
// FIFOs at the places of the report, the project file, the script and a form's file; or makes the
// output folder itself a link to the outside folder.
void Plant(const std::string& app, const std::string& outside, bool linkedFolder) {
    using namespace testplant;
    const std::string out = app + "/Extract/mutant";
    if (linkedFolder) {
        fs::create_directories(app + "/Extract");
        fs::create_directory_symlink(outside, out);
        return;
    }
    fs::create_directories(out);
    fs::create_symlink(outside + "/victim.txt", out + "/mutant.txt");
    fs::create_symlink(outside + "/made.bas", out + "/mutant.vbp");
    for (const char* fifo : {"mutant.idc", "frmMain.frm", "Form1.frm", "modMain.bas"})
        ::mkfifo((out + "/" + fifo).c_str(), 0600);
}

// The status of a run on the target with nothing planted.
int StatusWithoutPlants(const std::vector<std::uint8_t>& target) {
    MemoryFileStore files;
    SilentBeeper beeper;
    RunObserver observer;
    Session session(files, beeper);
    session.StartUp("/app");
    return session.ExtractBytes(target, "mutant.exe", observer);
}

TEST(MutationSoak, PlantedLinksAndFifosInTheOutputFolder) {
    using namespace testplant;
    std::uint32_t salt = 500;
    for (const auto& [name, seed, formData] : testsoak::SyntheticSeeds()) {
        std::mt19937 random(salt++);
        // A crafted seed may be refused before any output is opened: then that refusal stands.
        const int seedStatus = StatusWithoutPlants(seed);
        for (int n = 0; n < kPlantedMutantsPerSeed; ++n) {
            const std::vector<std::uint8_t> target = n == 0 ? seed : Mutate(seed, random, formData);
            for (const bool linkedFolder : {false, true}) {
                SCOPED_TRACE(name + " mutant " + std::to_string(n) +
                             (linkedFolder ? ", linked folder" : ", planted files"));
                TempFolder temp;
                ASSERT_FALSE(temp.Path().empty());
                const std::string app = temp.Path() + "/app";
                const std::string outside = temp.Path() + "/outside";
                fs::create_directories(outside);
                WriteFile(outside + "/victim.txt", "keep");
                Plant(app, outside, linkedFolder);
                // Readers on every FIFO: a run that opened one blocking, or filled it, still ends.
                std::vector<std::unique_ptr<FifoDrain>> drains;
                for (const auto& entry : fs::directory_iterator(app + "/Extract/mutant"))
                    if (entry.is_fifo()) drains.push_back(std::make_unique<FifoDrain>(entry.path().string()));
                const auto before = Snapshot(outside);

                DiskFileStore files;
                SilentBeeper beeper;
                RunObserver observer;
                Session session(files, beeper);
                session.StartUp(app);
                session.Window().Options.ObjectDetailsOption = 3;
                session.Window().Options.CompositeOption = 4;
                session.Window().Options.IDCOption = 1;
                const auto start = std::chrono::steady_clock::now();
                const int status = session.ExtractBytes(target, "mutant.exe", observer);
                EXPECT_LT(std::chrono::steady_clock::now() - start, kRunLimit);

                EXPECT_EQ(Snapshot(outside), before) << "nothing outside the output folder is touched";
                if (n == 0 && seedStatus == 0) {
                    // A linked folder refuses the claim, and a link or FIFO at a name the run writes
                    // refuses the publish.
                    EXPECT_EQ(status, 290);
                } else if (n == 0) {
                    // Refused before any output was opened, or refused the publish of its stopped files.
                    EXPECT_TRUE(status == seedStatus || status == 290) << status;
                } else if (linkedFolder) {
                    EXPECT_NE(status, 0) << "a linked output folder is refused";
                }
                for (const auto& [path, bytes] : Snapshot(app))
                    EXPECT_TRUE(path.rfind(app + "/Extract/mutant/", 0) == 0 || bytes == "<other>") << path;
            }
        }
    }
}

TEST(MutationSoak, CorpusPrograms) {
    if (testcorpus::CorpusFolder().empty()) GTEST_SKIP() << "the shared corpus is absent";
    std::uint32_t salt = 1000;
    for (const auto& program : testcorpus::CorpusPrograms()) {
        const auto bytes = testcorpus::ReadFileBytes(program.ExePath);
        if (!bytes) continue;
        RunMutants(program.LocalPath, std::vector<std::uint8_t>(bytes->begin(), bytes->end()), salt++);
    }
}

}  // namespace
