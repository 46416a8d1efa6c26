#include "tool/document_output.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "base/atomic_file.h"
#include "base/fault_seam.h"
#include "base/held_signals.h"
#include "tool/output_files.h"

namespace {

// The page files of an SVG or PNG document of more than one page, each
// whole on disk under its temporary name until all are renamed at once.
// The first page waits in memory until a second shows there is more than
// one.
class PageFiles {
 public:
  explicit PageFiles(const std::string& path) : path_(path) {}
  ~PageFiles() {
    for (const std::string& name : whole_) ::unlink((name + kTemporarySuffix).c_str());
  }
  PageFiles(const PageFiles&) = delete;
  PageFiles& operator=(const PageFiles&) = delete;

  bool add(int page, std::string_view bytes) {
    if (page == 1) {
      first_.assign(bytes);
      return true;
    }
    if (page == 2 && !writeWhole(1, first_)) return false;
    if (page == 2) std::string().swap(first_);
    return writeWhole(page, bytes);
  }

  // Puts the pages in place: the single page as path, or every page file.
  bool install(int pages, std::vector<std::string>& files, std::string& why) {
    if (pages == 1) {
      if (!replaceOutputFile(path_, first_, why)) return false;
      files.push_back(path_);
      return true;
    }
    // A page file already there is kept under a second name until every
    // page is in place, so that a rename failing half way can put it back.
    std::vector<bool> kept;
    for (const std::string& name : whole_) {
      ::unlink(keptName(name).c_str());  // one a crash left
      kept.push_back(::link(name.c_str(), keptName(name).c_str()) == 0);
    }
    for (const std::string& name : whole_) {
      if (seamRename((name + kTemporarySuffix).c_str(), name.c_str()) != 0) {
        why_ = "cannot write " + name + ": " + std::strerror(errno);
        for (std::size_t page = 0; page < files.size(); ++page)
          if (!kept[page] || ::rename(keptName(files[page]).c_str(), files[page].c_str()) != 0)
            ::unlink(files[page].c_str());
        for (std::size_t page = files.size(); page < whole_.size(); ++page)
          if (kept[page]) ::unlink(keptName(whole_[page]).c_str());
        files.clear();
        why = why_;
        return false;
      }
      files.push_back(name);
    }
    for (std::size_t page = 0; page < whole_.size(); ++page)
      if (kept[page]) ::unlink(keptName(whole_[page]).c_str());
    whole_.clear();
    if (!syncDirectoryOf(path_.c_str())) {
      why = "cannot write " + path_ + ": " + std::strerror(errno);
      return false;
    }
    return true;
  }

  const std::string& why() const { return why_; }

 private:
  bool writeWhole(int page, std::string_view bytes) {
    // Numbered past the page count, which is known only at the end: any
    // count above one gives the same names.
    const std::string name = documentPagePath(path_, page, page + 1);
    AtomicFile file(name.c_str());
    if (!file.isOpen() || !file.write(bytes.data(), bytes.size()) || !file.closeWhole()) {
      why_ = "cannot write " + name + ": " + std::strerror(file.error() != 0 ? file.error() : EIO);
      return false;
    }
    file.leaveInPlace();
    whole_.push_back(name);
    return true;
  }

  // Where the file a page replaces is kept while the pages are renamed.
  static std::string keptName(const std::string& name) { return name + ".old" + kTemporarySuffix; }

  std::string path_;
  std::string first_;
  std::vector<std::string> whole_;  // pages whole under their temporary names
  std::string why_;
};

bool writePdf(const std::string& path, const DocumentSetup& setup,
              const std::function<bool(Document&)>& draw, WrittenDocument& written,
              std::string& why) {
  bool streamFailed = false;
  std::string drawing;
  const bool made = replaceOutputFileWith(
      path,
      [&](const OutputWriter& write) {
        Document document(setup,
                          [&](std::string_view piece) {
                            if (write(piece)) return true;
                            streamFailed = true;
                            return false;
                          },
                          {});
        const bool drew = draw(document);
        const bool finished = document.finish();
        written.pages = document.pages();
        if (document.failed() && !streamFailed) drawing = document.error();
        return drew && finished;
      },
      why);
  if (!made) {
    written.pages = 0;
    if (!drawing.empty()) why = "cannot write " + path + ": " + drawing;
    return false;
  }
  written.files.push_back(path);
  return true;
}

}  // namespace

std::string writtenDocumentLine(const WrittenDocument& written) {
  std::string text = "Wrote " + (written.files.empty() ? std::string() : written.files.front());
  if (written.files.size() > 1) text += " ... " + written.files.back();
  return text + " (" + std::to_string(written.pages) + (written.pages == 1 ? " page)" : " pages)");
}

std::string documentPagePath(const std::string& path, int page, int pages) {
  if (pages <= 1) return path;
  const std::size_t slash = path.rfind('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  std::size_t dot = path.rfind('.');
  // A name's leading dot (".png") starts the name, not an extension.
  if (dot == std::string::npos || dot <= nameStart) dot = path.size();
  return path.substr(0, dot) + "-" + std::to_string(page) + path.substr(dot);
}

bool writeDocument(const std::string& path, const DocumentSetup& setup,
                   const std::function<bool(Document&)>& draw, WrittenDocument& written,
                   std::string& why) {
  written = WrittenDocument{};
  // A directory is never replaced, and pages numbered beside it would not
  // be what was asked for: refused before anything is drawn.
  struct stat info;
  if (::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    why = "cannot write " + path + ": " + std::strerror(EISDIR);
    return false;
  }
  if (setup.format == DrawingFormat::kPdf) return writePdf(path, setup, draw, written, why);
  const HeldEndingSignals held;
  PageFiles files(path);
  Document document(setup, {},
                    [&files](int page, std::string_view bytes) { return files.add(page, bytes); });
  const bool drew = draw(document);
  if (!document.finish() || !drew) {
    if (!files.why().empty())
      why = files.why();
    else
      why = "cannot write " + path + ": " +
            (document.error().empty() ? "the drawing stopped" : document.error());
    return false;
  }
  if (document.pages() == 0) {
    why = "cannot write " + path + ": nothing was drawn";
    return false;
  }
  if (!files.install(document.pages(), written.files, why)) return false;
  written.pages = document.pages();
  return true;
}
