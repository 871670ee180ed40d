// The script interface of the menu's own pages: the variables and functions the menu sets and calls, and
// the footer the menu reads to build its bar.
var debug_mode = false;
var app_country = '';
var footer_data = {"footer": [
  {"name": "Manual", "action": "appurl://Manual.html"},
  {"name": "Quick Start", "action": "appurl://QuickStart.html"}
]};
function set_app_version(text) { document.getElementById('version').textContent = text; }
function init() {}
