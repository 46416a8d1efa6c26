/*
 * Checks how a drawn document reaches the disk as PDF, SVG or PNG, and what is left there when
 * writing fails. Each writing test hands writeDocument a path, a setup from setupOf and a drawing
 * callback from pagesOf, then compares the returned WrittenDocument with the files in a scratch
 * directory. The naming of page files and the closing message are tested on their own, without
 * drawing. The failure test arms one system call fault at a time through shared state, so it
 * clears the faults before and after every write.
 */
#include "tool/document_output.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "base/fault_seam.h"
#include "drawing/text_painter.h"
#include "tests/support/files.h"
#include "tests/support/pdf_reading.h"
#include "tests/support/scratch_directory.h"

namespace {

// Uses lstat, so a symbolic link counts even if its target is gone. Any lstat error reads as
// absent.
bool exists(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

// Draws `pages` pages, each saying its number; stops (false) before the
// page numbered stopAt when that is given.
std::function<bool(Document&)> pagesOf(int pages, int stopAt = 0) {
  // Captures by value, because the callback runs after pagesOf has returned and its parameters are
  // gone.
  return [=](Document& document) {
    TextPainter painter;
    for (int page = 1; page <= pages; ++page) {
      // Pages count from 1, so the default stopAt of 0 never matches. With 4 pages and stopAt 3,
      // pages 1 and 2 are drawn and the callback then returns false.
      if (page == stopAt) return false;
      cairo_t* context = document.beginPage("Page " + std::to_string(page));
      if (context == nullptr) return false;
      // One painter serves all pages, so it must be given each page's own context before it draws.
      painter.use(context);
      painter.draw("This is page " + std::to_string(page), {12}, 50, 50);
      if (!document.endPage()) return false;
    }
    return true;
  };
}

// The tests vary the format alone; the other values stay fixed.
DocumentSetup setupOf(DrawingFormat format) { return {format, Paper::kA4, "Pages", "test"}; }

// The number goes before the extension, without padding, and only when there are several pages. A
// dot in a directory name starts no extension, and neither does the leading dot of ".png", so
// there the number goes at the end.
TEST(DocumentOutput, PageFileNames) {
  struct Case {
    const char* path;
    int page, pages;
    const char* name;
  } cases[] = {{"rota.png", 1, 1, "rota.png"},
               {"rota.png", 2, 3, "rota-2.png"},
               {"out/rota.svg", 12, 12, "out/rota-12.svg"},
               {"rota", 1, 2, "rota-1"},
               {"a.b/rota", 3, 4, "a.b/rota-3"},
               {"dir/.png", 1, 2, "dir/.png-1"}};
  for (const Case& each : cases)
    EXPECT_EQ(documentPagePath(each.path, each.page, each.pages), each.name) << each.path;
}

// The page count is separate from the number of files: a PDF of 6 pages is still one name.
TEST(DocumentOutput, TheWrittenLineNamesTheFileOrTheFirstAndLastPageFiles) {
  EXPECT_EQ(writtenDocumentLine({{"rota.pdf"}, 1}), "Wrote rota.pdf (1 page)");
  EXPECT_EQ(writtenDocumentLine({{"rota.pdf"}, 6}), "Wrote rota.pdf (6 pages)");
  EXPECT_EQ(writtenDocumentLine({{"r-1.png", "r-2.png", "r-3.png"}, 3}),
            "Wrote r-1.png ... r-3.png (3 pages)");
}

TEST(DocumentOutput, APdfIsOneFileAndPageFilesAreNumberedOnlyWhenThereAreSeveral) {
  ScratchDirectory scratch;
  WrittenDocument written;
  std::string why;
  const std::string pdf = scratch.file("week.pdf");
  ASSERT_TRUE(writeDocument(pdf, setupOf(DrawingFormat::kPdf), pagesOf(3), written, why)) << why;
  EXPECT_EQ(written.pages, 3);
  EXPECT_EQ(written.files, std::vector<std::string>{pdf});
  EXPECT_EQ(pdfFacts(pdf).pages, 3);
  EXPECT_NE(pdfText(pdf, 3, 3).find("This is page 3"), std::string::npos);
  EXPECT_FALSE(exists(pdf + ".tmp"));

  const std::string svg = scratch.file("week.svg");
  ASSERT_TRUE(writeDocument(svg, setupOf(DrawingFormat::kSvg), pagesOf(1), written, why)) << why;
  // written still holds the PDF's result from above, so this also shows that writeDocument
  // replaces the list instead of adding to it.
  EXPECT_EQ(written.files, std::vector<std::string>{svg});
  EXPECT_NE(readFileBytes(svg).find("<svg"), std::string::npos);

  const std::string png = scratch.file("week.png");
  ASSERT_TRUE(writeDocument(png, setupOf(DrawingFormat::kPng), pagesOf(3), written, why)) << why;
  EXPECT_EQ(written.pages, 3);
  // Guards the indexing by page - 1 below.
  ASSERT_EQ(written.files.size(), 3u);
  // With several pages the plain name is not used at all.
  EXPECT_FALSE(exists(png));
  for (int page = 1; page <= 3; ++page) {
    const std::string name = scratch.file("week-" + std::to_string(page) + ".png");
    EXPECT_EQ(written.files[page - 1], name);
    // A PNG file starts with one non-text byte and then the letters PNG, hence the offset of 1.
    EXPECT_EQ(readFileBytes(name).substr(1, 3), "PNG");
    EXPECT_FALSE(exists(name + ".tmp"));
  }
}

// Six combinations of format and page count. Three PNG pages would go to names such as charts-1,
// which are free, yet the path itself being a directory has to refuse them too.
TEST(DocumentOutput, ADirectoryIsNoDocumentOfAnyNumberOfPages) {
  ScratchDirectory scratch;
  const std::string directory = scratch.file("charts");
  ASSERT_EQ(::mkdir(directory.c_str(), 0700), 0);
  for (DrawingFormat format : {DrawingFormat::kPdf, DrawingFormat::kSvg, DrawingFormat::kPng})
    for (int pages : {1, 3}) {
      WrittenDocument written;
      std::string why;
      EXPECT_FALSE(writeDocument(directory, setupOf(format), pagesOf(pages), written, why));
      EXPECT_EQ(why, "cannot write " + directory + ": Is a directory");
      EXPECT_TRUE(written.files.empty());
      EXPECT_FALSE(exists(documentPagePath(directory, 1, 3)))
          << drawingFormatName(format) << " " << pages;
    }
}

TEST(DocumentOutput, AFailureLeavesNoPageAndTheOldFilesAsTheyWere) {
  ScratchDirectory scratch;
  for (DrawingFormat format : {DrawingFormat::kPdf, DrawingFormat::kPng}) {
    const std::string path = scratch.file(std::string("old.") + drawingFormatName(format));
    const std::string first = documentPagePath(path, 1, 2);
    // Both names hold old content beforehand: the PDF would replace the first, the PNG pages the
    // second, since page 1 has the same name whether there are 2 pages or 4.
    writeFileBytes(path, "old document");
    writeFileBytes(first, "old first page");
    struct Failure {
      const char* what;
      SystemCall call;
      // Which call of that kind fails, counted from 1; 0 arms no fault and leaves the failure to
      // stopAt.
      int number;
      int stopAt;
    } failures[] = {
        {"the drawing stops", SystemCall::kWrite, 0, 3},
        // the PDF's one file, or the second page file
        {"a full disk", SystemCall::kFsync, format == DrawingFormat::kPdf ? 1 : 2, 0},
        {"the first create", SystemCall::kCreate, 1, 0},
        // the PDF's one file, or the third page file's after two
        {"a rename half way", SystemCall::kRename, format == DrawingFormat::kPdf ? 1 : 3, 0}};
    for (const Failure& failure : failures) {
      clearSystemCallFaults();
      if (failure.number > 0) failSystemCall(failure.call, ENOSPC, failure.number);
      WrittenDocument written;
      std::string why;
      EXPECT_FALSE(writeDocument(path, setupOf(format), pagesOf(4, failure.stopAt), written, why))
          << failure.what;
      // Disarmed before the checks, so that the file access below and in the next round meets no
      // leftover fault.
      clearSystemCallFaults();
      EXPECT_NE(why.find("cannot write"), std::string::npos) << why;
      EXPECT_TRUE(written.files.empty());
      EXPECT_TRUE(readFileBytes(path) == "old document") << failure.what;
      // The hard case is the PNG rename failure: page 1 has already been renamed over the old file
      // when the third rename fails, so the old content must be brought back.
      EXPECT_TRUE(readFileBytes(first) == "old first page") << failure.what;
      for (int page = 1; page <= 4; ++page) {
        const std::string name = documentPagePath(path, page, 4);
        EXPECT_FALSE(exists(name + ".tmp")) << name << " " << failure.what;
        // Page 1's name belongs to the old file and must stay; the later names did not exist
        // before and must not exist now.
        if (page > 1) {
          EXPECT_FALSE(exists(name)) << name << " " << failure.what;
        }
      }
      EXPECT_FALSE(exists(path + ".tmp"));
      // Also finds temporary files whose names are not built from a page's name.
      for (const std::filesystem::directory_entry& entry :
           std::filesystem::directory_iterator(scratch.path()))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path() << " " << failure.what;
    }
  }
}

}  // namespace
