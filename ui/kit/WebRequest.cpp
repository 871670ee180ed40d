/*
 * Creates libcurl handles that share one set of transfer rules.
 */
#include "ui/kit/WebRequest.h"

#include <mutex>

CURL* newWebRequest()
{
    static std::once_flag once;
    // Threads making their first request together wait here until the global set-up is done.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CURL* curl = curl_easy_init();
    if (curl == nullptr) return nullptr;
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl's time-outs from using signals, which are unsuitable in a threaded program.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    return curl;
}
