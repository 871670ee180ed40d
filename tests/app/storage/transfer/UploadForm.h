#pragma once

#include <cstddef>
#include <string>

// The body a browser sends from the upload page: the code field, then the file part.
struct UploadForm
{
    std::string code;
    std::string fileName;
    std::string bytes;
    bool codeFirst = true;
    std::string boundary = "----VantorFormBoundaryx7Qk2";

    std::string body() const
    {
        const std::string codePart =
            "--" + boundary + "\r\nContent-Disposition: form-data; name=\"code\"\r\n\r\n" + code + "\r\n";
        const std::string filePart = "--" + boundary +
                                     "\r\nContent-Disposition: form-data; name=\"song\"; filename=\"" +
                                     fileName + "\"\r\nContent-Type: audio/wav\r\n\r\n" + bytes + "\r\n";
        return (codeFirst ? codePart + filePart : filePart + codePart) + "--" + boundary + "--\r\n";
    }
    std::string request() const
    {
        const std::string content = body();
        return "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: multipart/form-data; boundary=" +
               boundary + "\r\nContent-Length: " + std::to_string(content.size()) + "\r\n\r\n" + content;
    }
};

// A WAV file's head and `size` bytes in all, its data holding lines that start like the form's delimiter.
inline std::string waveBytes(size_t size)
{
    std::string bytes("RIFF\x24\0\0\0WAVEfmt ", 16);
    for (size_t i = 0; bytes.size() < size; ++i)
        bytes += i % 5 == 0 ? std::string("\r\n------VantorFormBoundary") : std::string(1, char(i * 37 + 11));
    bytes.resize(size);
    return bytes;
}
