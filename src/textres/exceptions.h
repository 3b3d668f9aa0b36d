// The exceptions of every data-file reader: a formatted message in a fixed buffer.
#pragma once

#include <exception>

namespace Ostrel {

class exceptf : public virtual std::exception {
 public:
  explicit exceptf(const char* format, ...);
  ~exceptf() override = default;
  const char* what() const noexcept override { return message; }

 protected:
  exceptf() = default;
  void formatMessage(const char* format, ...) __attribute__((format(printf, 2, 3)));

 private:
  static constexpr int MessageSize = 512;
  char message[MessageSize] = {};
};

// A data file could not be opened (or, for a stage, loaded or parsed).
class FileOpenErr : public exceptf {
 public:
  explicit FileOpenErr(const char* path);
};

// Reading failed, or the file ended inside a quoted field; record counts those read before.
class FileReadErr : public exceptf {
 public:
  FileReadErr(const char* path, int record);
};

// A record of a UTF-8 file that is not well-formed UTF-8 (numbered from 1, blank records and
// comments not counted).
class EncodingErr : public exceptf {
 public:
  EncodingErr(const char* path, int record);
};

// A record with the wrong number of fields (numbered from 1), or unreadable stage tile data.
class SyntaxErr : public exceptf {
 public:
  SyntaxErr(const char* path, int record);
  explicit SyntaxErr(const char* path);
};

}  // namespace Ostrel
