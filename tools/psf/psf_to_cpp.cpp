// Build tool: turns the three console fonts into the display adapter's compiled-in font tables.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "psf/psf_font.h"

namespace {

struct FontJob {
  const char* path;
  int height;
  const char* tableName;
};

// One glyph row as a binary literal with its picture: 0b00111100,  // ..XXXX..
void writeRow(std::ostream& out, std::uint8_t row) {
  out << "    0b";
  for (int bit = 7; bit >= 0; --bit) out << ((row >> bit) & 1);
  out << ",  // ";
  for (int bit = 7; bit >= 0; --bit) out << (((row >> bit) & 1) ? 'X' : '.');
  out << '\n';
}

void writeTable(std::ostream& out, const FontJob& job, const psf::CodePage& page) {
  out << "extern const std::uint8_t " << job.tableName << "[256 * " << job.height << "];\n";
  out << "const std::uint8_t " << job.tableName << "[256 * " << job.height << "] = {\n";
  for (int code = 0; code < 256; ++code) {
    out << "    // character " << code;
    if (code >= 32 && code <= 126) out << " '" << static_cast<char>(code) << "'";
    out << '\n';
    for (int row = 0; row < page.height; ++row) {
      writeRow(out,
               page.rows[static_cast<std::size_t>(code) * static_cast<std::size_t>(page.height) +
                         static_cast<std::size_t>(row)]);
    }
  }
  out << "};\n\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: psf_to_cpp OUT.cpp VGA16.psf[.gz] VGA14.psf[.gz] VGA8.psf[.gz]\n";
    return 2;
  }
  const FontJob jobs[] = {{argv[2], 16, "kConsoleFont16"},
                          {argv[3], 14, "kConsoleFont14"},
                          {argv[4], 8, "kConsoleFont8"}};
  std::ostringstream out;
  out << "// The display adapter's fonts, made by psf_to_cpp from the console fonts: do not edit.\n"
         "#include \"platform/console_font_tables.h\"\n\n"
         "namespace platform::font_tables {\n\n";
  for (const FontJob& job : jobs) {
    psf::PsfResult loaded = psf::loadPsfFile(job.path);
    if (!loaded.font) {
      std::cerr << "psf_to_cpp: " << loaded.error << '\n';
      return 1;
    }
    if (loaded.font->height != job.height) {
      std::cerr << "psf_to_cpp: " << job.path << ": the glyphs are " << loaded.font->height
                << " rows high, " << job.height << " are needed\n";
      return 1;
    }
    psf::CodePageResult page = psf::buildCodePage(*loaded.font);
    if (!page.codePage) {
      std::cerr << "psf_to_cpp: " << job.path << ": " << page.error << '\n';
      return 1;
    }
    out << "// From " << std::filesystem::path(job.path).filename().string() << ".\n";
    writeTable(out, job, *page.codePage);
  }
  out << "}  // namespace platform::font_tables\n";

  // Written beside the target and renamed over it, so a failed run leaves no half file.
  const std::filesystem::path target = argv[1];
  std::error_code ignored;
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ignored);
  const std::filesystem::path temporary = target.string() + ".part";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file << out.str();
    file.close();
    if (!file) {
      std::cerr << "psf_to_cpp: cannot write " << temporary.string() << '\n';
      std::filesystem::remove(temporary, ignored);
      return 1;
    }
  }
  std::error_code renamed;
  std::filesystem::rename(temporary, target, renamed);
  if (renamed) {
    std::cerr << "psf_to_cpp: cannot write " << target.string() << ": " << renamed.message()
              << '\n';
    std::filesystem::remove(temporary, ignored);
    return 1;
  }
  return 0;
}
