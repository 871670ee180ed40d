#pragma once

#include <curl/curl.h>

// A libcurl handle for one of our web requests, libcurl set up once per process: http and https only, up to
// five redirects followed, certificates checked, no signals. Null when libcurl gives none; the caller sets
// the address, time-outs and body sink, and cleans the handle up.
CURL* newWebRequest();
