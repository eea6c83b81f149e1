/*
 * Finds a file for each kind of caption font and fills the gaps with what was found. Find tries
 * the font shipped in the data folder, then SystemFont asks fontconfig; an empty path means not
 * found all the way through. FindFontFiles then applies the fallbacks in a fixed order and words
 * the problem line.
 */
#include "engine/backend/sdl/font_files.hpp"

#include "engine/core/data_files.hpp"

#include <cstdint>

#ifdef CHIPFALL_HAS_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace engine {

namespace {

namespace fs = std::filesystem;

// Through the data reader, so that an Android app's assets count.
std::string Shipped(const DataFolder& data, const char* file) {
  if (!data.Found())
    return {};
  const fs::path path = data.found / "fonts" / file;
  return DataFiles().Has(path) ? path.string() : std::string();
}

// The file of the system's best match for the pattern, when that font really has the
// character (fontconfig answers its nearest font even when nothing fits).
std::string SystemFont(const char* pattern, std::uint32_t mustHave) {
  std::string file;
#ifdef CHIPFALL_HAS_FONTCONFIG
  // A configuration of its own, loaded and destroyed on each call, so no fontconfig object is
  // shared between calls; SdlBackend::Create may run this on a second thread.
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config)
    return file;
  if (FcPattern* want = FcNameParse(reinterpret_cast<const FcChar8*>(pattern))) {
    // Both substitutions have to come before FcFontMatch, which expects a pattern completed by the
    // configuration's rules and the defaults.
    FcConfigSubstitute(config, want, FcMatchPattern);
    FcDefaultSubstitute(want);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, want, &result)) {
      FcChar8* path = nullptr;
      FcCharSet* chars = nullptr;
      // `path` and `chars` belong to `match`, so the path is copied into `file` before the pattern
      // is destroyed, and neither is freed here.
      if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
          FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch &&
          FcCharSetHasChar(chars, mustHave))
        file = reinterpret_cast<const char*>(path);
      FcPatternDestroy(match);
    }
    FcPatternDestroy(want);
  }
  FcConfigDestroy(config);
#else
  (void)pattern;
  (void)mustHave;
#endif
  return file;
}

std::string Find(const DataFolder& data, const char* shipped, const char* pattern, std::uint32_t mustHave) {
  std::string file = Shipped(data, shipped);
  // A shipped file is taken as it is; the character test applies to system fonts alone.
  return file.empty() ? SystemFont(pattern, mustHave) : file;
}

} // namespace

FontFiles FindFontFiles(const DataFolder& data) {
  FontFiles fonts;
  // 'g' for Latin, 等 (U+7B49, in "等级") for Chinese.
  fonts.latin = Find(data, "latin.ttf", "DejaVu Sans", 'g');
  fonts.latinBold = Find(data, "latin-bold.ttf", "DejaVu Sans:bold", 'g');
  fonts.cjk = Find(data, "cjk.ttf", "WenQuanYi Micro Hei:lang=zh-cn", 0x7B49);
  if (fonts.cjk.empty())
    fonts.problem = "no font with Chinese characters (WenQuanYi Micro Hei or another CJK font): its "
                    "captions stay blank; install fonts-wqy-microhei";
  if (fonts.latin.empty())
    fonts.latin = fonts.cjk;
  // Runs after the regular font's own fallback, so with only a CJK font found all three paths name
  // that file and `problem` stays empty.
  if (fonts.latinBold.empty())
    fonts.latinBold = fonts.latin;
  // Still empty here means that the CJK font is missing too, so this wider message replaces the
  // one set above.
  if (fonts.latin.empty())
    fonts.problem = "no font for the captions (DejaVu Sans, or WenQuanYi Micro Hei for all of them): the "
                    "text stays blank; install fonts-dejavu-core and fonts-wqy-microhei";
  return fonts;
}

} // namespace engine
