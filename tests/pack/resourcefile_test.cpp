/*
 * Checks the DAV layout at byte level, through the library alone and without the command line
 * tool. The writer is tested against positions worked out by hand and then against the decoder, so
 * a mistake shared by both still meets fixed numbers. Further tests cover input that the writer
 * refuses, a record with a bad length field, and the rules that sort names into videos, title
 * pictures and permitted entries. Files live in a TempDir that vanishes at the end of the test.
 */
#include "pack/resourcefile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    // The braces build the string from the iterator pair. A file that cannot be opened gives an
    // empty string, so callers check the size before they index into it.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const fs::path& p, const std::string& bytes) {
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // the writer opens the file.
    std::ofstream(p, std::ios::binary) << bytes;
}

std::int64_t le64(const std::string& bytes, std::size_t at) {
    std::uint64_t v = 0;
    // The lowest byte comes first: E0 41 0A followed by five zeros gives 0x0A41E0 = 672224. Going
    // through unsigned char matters, because a signed 0xE0 would be widened with ones and spoil
    // the upper bytes.
    for (int i = 0; i < 8; ++i)
        v |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return static_cast<std::int64_t>(v);
}

class TempDir {
public:
    TempDir() {
        // mkdtemp writes the chosen name over the X characters, so the pattern has to be a
        // writable array. path keeps its own copy, as the array ends with the constructor.
        char pattern[] = "/tmp/packformatXXXXXX";
        path = mkdtemp(pattern);
    }
    ~TempDir() { fs::remove_all(path); }
    fs::path path;
};

} // namespace

// The byte positions of a two-entry archive, computed by hand from the layout:
// record i at 234 * i, name length at +0, name at +1, parameter length at +33,
// parameters at +34, size at +218, offset at +226; data from 672224 on.
TEST(ResourceFileFormat, TwoEntryArchiveHasTheHandComputedLayout) {
    TempDir dir;
    writeAll(dir.path / "a.txt", "hello");
    writeAll(dir.path / "b.jpg", std::string(1000, 'B'));
    const std::vector<pack::PackEntry> entries = {{"a.txt", "5,gc,3,4", dir.path / "a.txt", 5},
                                                  {"b.jpg", "#", dir.path / "b.jpg", 1000}};
    std::string error;
    ASSERT_TRUE(pack::writeResourceFile(dir.path / "show.dav", entries, error)) << error;
    const std::string f = readAll(dir.path / "show.dav");

    // Must stop the test on failure, since the checks below index up to the last byte. Nothing
    // follows the data of the last entry.
    ASSERT_EQ(f.size(), 672224u + 5u + 1000u);
    EXPECT_EQ(f[0], 5);
    EXPECT_EQ(f.substr(1, 5), "a.txt");
    EXPECT_EQ(f[33], 8);
    EXPECT_EQ(f.substr(34, 8), "5,gc,3,4");
    EXPECT_EQ(le64(f, 218), 5);
    EXPECT_EQ(le64(f, 226), 672224);

    EXPECT_EQ(f[234], 5);
    EXPECT_EQ(f.substr(235, 5), "b.jpg");
    EXPECT_EQ(f[267], 1);
    EXPECT_EQ(f[268], '#');
    EXPECT_EQ(le64(f, 452), 1000);
    // Second record: 234 + 226 = 460 holds the offset, which is 672224 plus the 5 bytes of
    // "hello".
    EXPECT_EQ(le64(f, 460), 672229);

    // The first end record, and the cut record 2872 whose first 176 bytes end the area.
    for (std::size_t at : {std::size_t{468}, std::size_t{2872 * 234}}) {
        EXPECT_EQ(f[at], 1) << at;
        EXPECT_EQ(f[at + 1], '0') << at;
        EXPECT_EQ(f[at + 33], 1) << at;
        EXPECT_EQ(f[at + 34], '0') << at;
    }
    // Only the first end record is checked for size and offset. In record 2872, which starts at
    // 672048, these fields would begin at 672266, beyond the end of the area at 672224.
    EXPECT_EQ(le64(f, 468 + 218), 0);
    EXPECT_EQ(le64(f, 468 + 226), 0);

    EXPECT_EQ(f.substr(672224, 5), "hello");
    EXPECT_EQ(f.substr(672229), std::string(1000, 'B'));
}

TEST(ResourceFileFormat, WrittenArchiveReadsBackWithPlaceholderForTitlePictures) {
    TempDir dir;
    writeAll(dir.path / "p.rtf", "{\\rtf1}");
    // Three entries share one source file, yet each gets its own copy and offset. titel.jpg has
    // neither path nor size, because the writer supplies the 224 bytes itself. titel.jpg.avi
    // passes both name tests, and being a video decides.
    const std::vector<pack::PackEntry> entries = {
        {"p.rtf", "", dir.path / "p.rtf", 7},
        {"titel.jpg", "", {}, 0},                      // picture not stored: the placeholder is
        {"titel.jpg.avi", "#", dir.path / "p.rtf", 7}, // a video is stored whole
        {"\xfc"
         "bung.jpg",
         "x", dir.path / "p.rtf", 7}};
    std::string error;
    ASSERT_TRUE(pack::writeResourceFile(dir.path / "show.dav", entries, error)) << error;
    const std::string f = readAll(dir.path / "show.dav");
    const auto records = pack::decodeDirectory(reinterpret_cast<const unsigned char*>(f.data()), f.size());
    // The decoder returns the end records too, but only whole ones: 672224 / 234 gives 2872, and
    // the remaining 176 bytes are left out.
    ASSERT_EQ(records.size(), 2872u);

    std::int64_t offset = 672224;
    const std::int64_t sizes[] = {7, 224, 7, 7};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(records[i].name, entries[i].name);
        EXPECT_EQ(records[i].parameters, entries[i].parameters);
        EXPECT_EQ(records[i].size, sizes[i]);
        EXPECT_EQ(records[i].offset, offset);
        offset += sizes[i];
    }
    EXPECT_EQ(records[4].name, "0");
    EXPECT_EQ(records.back().parameters, "0");
    const std::string placeholder = f.substr(672224 + 7, 224);
    EXPECT_EQ(static_cast<unsigned char>(placeholder[0]), 0xE0);
    EXPECT_EQ(placeholder.substr(1), std::string(223, '1'));
    // The offsets run 672224, 672231, 672455, 672462, and the sum ends at 672469, the exact file
    // size.
    EXPECT_EQ(static_cast<std::int64_t>(f.size()), offset);
}

TEST(ResourceFileFormat, WriterRefusesWhatTheLayoutCannotHoldAndLeavesNoFile) {
    TempDir dir;
    std::string error;
    // One entry more than the 2872 whole records that fit into the directory area.
    std::vector<pack::PackEntry> tooMany(2873, {"a.txt", "", dir.path / "a.txt", 0});
    EXPECT_FALSE(pack::writeResourceFile(dir.path / "many.dav", tooMany, error));
    // The declared size alone would just fit; with the directory area the total is 2148155871,
    // beyond 0x7FFFFFFF.
    EXPECT_FALSE(pack::writeResourceFile(dir.path / "big.dav",
                                         {{"a.txt", "", dir.path / "a.txt", 0x7FFFFFFF}}, error));
    EXPECT_FALSE(
        pack::writeResourceFile(dir.path / "gone.dav", {{"a.txt", "", dir.path / "missing", 3}}, error));
    EXPECT_FALSE(error.empty());
    // The folder starts out empty and no source file is created, so a partly written archive would
    // be noticed here.
    EXPECT_TRUE(fs::is_empty(dir.path));
}

TEST(ResourceFileFormat, DecodeCutsOverlongLengthFieldsAndMarksThem) {
    std::vector<unsigned char> record(234, 'x');
    // A length of 200 exceeds the 32 bytes of the name field. The name is cut to the field, and
    // the parameters are still found because they start at the fixed position +34.
    record[0] = 200;
    record[33] = 3;
    const pack::DirectoryRecord r = pack::decodeRecord(record.data());
    EXPECT_TRUE(r.malformed);
    EXPECT_EQ(r.name.size(), 32u);
    EXPECT_EQ(r.parameters, "xxx");
}

TEST(ResourceFileFormat, NameTests) {
    struct Case {
        const char* name;
        bool video;
        bool title;
    };
    // "a.mp4.txt" counts as a video, so the extension need not stand at the end, and upper case or
    // spaces around the name do not matter. For title pictures "titel" may stand inside the name,
    // but ".jpeg" does not count as ".jpg".
    const Case cases[] = {
        {"film.avi", true, false},      {" FILM.WMV ", true, false},  {"a.mp4.txt", true, false},
        {"clip.mov", true, false},      {"x.flv", true, false},       {"x.mpg", true, false},
        {"titel.jpg", false, true},     {"Titel2.JPG", false, true},  {"backgraph.jpg", false, true},
        {"meintitel.jpg", false, true}, {"titel.jpeg", false, false}, {"titel.txt", false, false},
        {"bild.jpg", false, false},     {"song.mp3", false, false},   {"titel.jpg.avi", true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pack::isVideoName(c.name), c.video) << c.name;
        EXPECT_EQ(pack::isTitlePicture(c.name), c.title) << c.name;
    }
}

TEST(ResourceFileFormat, SafeEntryNames) {
    for (const char* good : {"a.txt", "0intro.jpg",
                             "\xfc"
                             "bung.jpg",
                             "a b.rtf", "a.b.c"})
        EXPECT_TRUE(pack::isSafeEntryName(good)) << good;
    // std::string is needed for the name with a zero byte, which a plain literal would cut to "a".
    // "x..y" is refused although "a.b.c" passes, 0x81 has no character in Windows-1252, and 33
    // letters are one over the limit.
    const std::string bad[] = {"",
                               ".",
                               "..",
                               "../x",
                               "x..y",
                               "a/b",
                               "a\\b",
                               "c:x",
                               std::string("a\0b", 3),
                               "a\tb",
                               "a\x7f",
                               "a\x81",
                               std::string(33, 'a')};
    for (const std::string& b : bad)
        EXPECT_FALSE(pack::isSafeEntryName(b)) << b;
}
