#include "text/cp932.h"

#include <cerrno>
#include <iconv.h>

#include <vector>

namespace volcane {

namespace {

// The converters a thread has opened, kept open for its next texts: opening one costs far
// more than converting a name line. Each is put back to its initial state before use.
class Converters {
 public:
  Converters() = default;
  Converters(const Converters&) = delete;
  Converters& operator=(const Converters&) = delete;
  ~Converters() {
    for (const auto& c : open_) iconv_close(c.cd);
  }

  // nullptr when iconv cannot convert between the two.
  iconv_t get(const char* to, const char* from) {
    for (const auto& c : open_)
      if (c.to == to && c.from == from) {
        iconv(c.cd, nullptr, nullptr, nullptr, nullptr);
        return c.cd;
      }
    const iconv_t cd = iconv_open(to, from);
    if (cd == failed()) return nullptr;
    open_.push_back({to, from, cd});
    return cd;
  }

 private:
  static iconv_t failed() { return reinterpret_cast<iconv_t>(-1); }
  struct Open {
    std::string_view to, from;
    iconv_t cd;
  };
  std::vector<Open> open_;
};

// One iconv conversion of a whole buffer. On an invalid or incomplete input sequence the
// offending byte is skipped and, when `replacement` is given, that text is written instead.
std::optional<std::string> convert(const char* to, const char* from, std::string_view in,
                                   const char* replacement) {
  thread_local Converters converters;
  const iconv_t cd = converters.get(to, from);
  if (!cd) return std::nullopt;
  std::string out;
  std::vector<char> buf(in.size() * 4 + 16);
  char* inp = const_cast<char*>(in.data());
  std::size_t inLeft = in.size();
  bool ok = true;
  while (inLeft > 0) {
    char* outp = buf.data();
    std::size_t outLeft = buf.size();
    const std::size_t r = iconv(cd, &inp, &inLeft, &outp, &outLeft);
    out.append(buf.data(), static_cast<std::size_t>(outp - buf.data()));
    if (r != static_cast<std::size_t>(-1)) continue;
    if (errno == E2BIG) continue;
    if (!replacement) {
      ok = false;
      break;
    }
    // EILSEQ or EINVAL: skip one byte and mark it.
    out += replacement;
    ++inp;
    --inLeft;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  if (!ok) return std::nullopt;
  return out;
}

}  // namespace

std::optional<std::string> toCp932(std::string_view utf8) {
  return convert("CP932", "UTF-8", utf8, nullptr);
}

std::string fromCp932(std::string_view cp932) {
  auto r = convert("UTF-8", "CP932", cp932, "\xEF\xBF\xBD");
  return r ? *r : std::string();
}

std::optional<std::size_t> cp932Length(std::string_view utf8) {
  auto r = toCp932(utf8);
  if (!r) return std::nullopt;
  return r->size();
}

std::string cutCp932Bytes(std::string_view s, std::size_t first, std::size_t count) {
  if (first < 1 || count == 0) return {};
  const std::size_t begin = first - 1;
  const std::size_t end = begin + count;  // one past the last byte wanted
  std::string out;
  std::size_t i = 0;
  while (i < s.size() && i < end) {
    const std::size_t width =
        isCp932LeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
    // Keep a character only when all of its bytes lie inside the cut.
    if (i >= begin && i + width <= end) out.append(s.substr(i, width));
    i += width;
  }
  return out;
}

namespace {
std::string cutLine(std::string_view nameLine, std::size_t first, std::size_t count) {
  // A line from a damaged file may hold U+FFFD, which has no code page 932 form; such
  // characters become "?" so that the byte positions stay those of a one-byte mark.
  auto bytes = toCp932(nameLine);
  if (!bytes) bytes = convert("CP932//TRANSLIT", "UTF-8", nameLine, "?");
  return fromCp932(cutCp932Bytes(bytes ? *bytes : std::string(), first, count));
}
}  // namespace

std::string shipNameField(std::string_view nameLine) {
  return cutLine(nameLine, 1, NAME_FIELD_BYTES);
}

std::string shipHiddenField(std::string_view nameLine) {
  return cutLine(nameLine, NAME_FIELD_BYTES + 1, HIDDEN_FIELD_BYTES);
}

std::string shipClassField(std::string_view nameLine) {
  return cutLine(nameLine, CLASS_FIELD_FIRST, std::string_view::npos / 2);
}

std::string shortName(std::string_view nameLine) {
  const std::size_t blank = nameLine.find(' ');
  if (blank == std::string_view::npos) return {};
  return std::string(nameLine.substr(0, blank + 1));
}

}  // namespace volcane
