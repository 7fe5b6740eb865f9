/*
 * Wraps C streams for binary files and turns failures into exceptions with fixed messages. Open
 * and Create both check the path before the system sees it, then hand the stream to a File that
 * owns and closes it.
 */
#include "Platform/File.h"

#include <stdexcept>
#include <system_error>

#include "Platform/System.h"

namespace platform {
namespace {

std::filesystem::path CheckedPath(std::u16string_view path) {
    // The system would stop at the NUL, and open another file.
    if (path.find(u'\0') != std::u16string_view::npos) {
        throw std::runtime_error("the path holds a NUL character");
    }
    return system::NativePath(path);
}

void CheckWritten(bool is_written) {
    if (!is_written) throw std::runtime_error("the file cannot be written");
}

}  // namespace

File File::Open(std::u16string_view path) {
    const std::filesystem::path native = CheckedPath(path);
    // This overload of status does not throw, so no system message gets out. If the status cannot
    // be determined, the type is none, both checks pass and opening decides.
    std::error_code ignored;
    const std::filesystem::file_status status = std::filesystem::status(native, ignored);
    if (status.type() == std::filesystem::file_type::not_found) {
        throw std::runtime_error("the file does not exist");
    }
    // Asked before opening, because opening a pipe can block for ever.
    if (exists(status) && !is_regular_file(status)) {
        throw std::runtime_error("the path names a folder or a device, not a file");
    }
    std::FILE* stream = system::OpenFile(native, /*for_writing=*/false);
    if (stream == nullptr) throw std::runtime_error("the file cannot be opened");
    return File(stream);
}

File File::Create(std::u16string_view path) {
    std::FILE* stream = system::OpenFile(CheckedPath(path), /*for_writing=*/true);
    if (stream == nullptr) throw std::runtime_error("the file cannot be created");
    return File(stream);
}

std::size_t File::Read(std::span<char> buffer) {
    const std::size_t size = std::fread(buffer.data(), 1, buffer.size(), m_Stream.get());
    // A short count means either the end of the file or an error, and only ferror tells them
    // apart.
    if (std::ferror(m_Stream.get()) != 0) throw std::runtime_error("the file cannot be read");
    return size;
}

void File::Write(std::string_view bytes) {
    // An empty view may hold a null pointer, which fwrite should not be given.
    if (bytes.empty()) return;
    CheckWritten(std::fwrite(bytes.data(), 1, bytes.size(), m_Stream.get()) == bytes.size());
}

// The stream may still hold bytes that Write accepted, so a full disk can first show here.
void File::Flush() {
    CheckWritten(std::fflush(m_Stream.get()) == 0);
}

}  // namespace platform
