/*
 * Returns the fixed HTML that goes before and after the page's form. The two halves depend on each
 * other, because the head leaves elements open that the bottom closes.
 */
#include "resources/web/WebPageTexts.h"

namespace Resources
{

std::string indexHeadHtml()
{
    // The literal ends at the first closing parenthesis followed directly by a double quote, so an
    // attribute such as onchange="checkExt()" cannot be written in this text. Both scripts look up
    // the file input by the id "song", which the form has to provide. checkExt takes what follows
    // the last dot; a name without a dot counts as an extension as a whole and is refused. showDiv
    // does not open the panel while no file is chosen.
    return R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8"/>
<meta name="viewport" content="width=device-width, initial-scale=1"/>
<title>Vantor song transfer</title>
<link rel="icon" href="/favicon.ico"/>
<style>
body { margin: 0; background: #16181d; color: #e8e4dc; font: 16px/1.5 sans-serif; }
#header { display: block; width: 480px; max-width: 100%; margin: 0 auto; }
#main { max-width: 480px; margin: 0 auto; padding: 8px 16px 32px; }
h1 { font-size: 20px; color: #f0a830; margin: 16px 0 8px; }
form p { margin: 14px 0; }
input[type=text] { font: 20px monospace; width: 8em; letter-spacing: 0.2em; }
input[type=submit] { font-weight: bold; padding: 8px 20px; background: #f0a830; border: 0; border-radius: 4px; }
.message { padding: 8px 12px; background: #2a2d35; border-left: 4px solid #f0a830; }
#alertmessage2 { display: none; text-align: center; padding: 12px; background: #2a2d35; }
</style>
<script>
var allowedExtensions = ["wav", "aif", "mp3", "aac", "m4a"];
var largestSong = 512 * 1024 * 1024;
function checkExt() {
  var input = document.getElementById("song");
  var name = input.value;
  var extension = name.substring(name.lastIndexOf(".") + 1);
  if (name.length > 0 && allowedExtensions.indexOf(extension) < 0) {
    alert("Vantor takes WAV, AIFF (.aif), MP3, AAC and M4A files only.");
    input.value = "";
  } else if (input.files && input.files.length > 0 && input.files[0].size > largestSong) {
    alert("Vantor takes songs of at most 512 MiB.");
    input.value = "";
  }
}
function showDiv(id, hide) {
  var input = document.getElementById("song");
  if (!hide && input.value.length == 0) return;
  document.getElementById(id).style.display = hide ? "none" : "block";
}
</script>
</head>
<body>
<img id="header" src="/header.gif" alt="Vantor"/>
<div id="main">
<h1>Send a song to Vantor</h1>
<p>Type the code Vantor shows beside this page's address, choose an audio file (WAV, AIFF, MP3, AAC or M4A)
and press START TRANSFER. The song appears in Vantor's song list once it has arrived whole.</p>
<div id="alertmessage2"><img src="/loader.gif" alt=""/><br/>Sending the song: keep this page open until it
has arrived.</div>
)";
}

std::string indexBottomHtml()
{
    // The div closed here is "main", opened in the head, so the form lands inside the centred
    // column.
    return "</div>\n</body>\n</html>\n";
}

} // namespace Resources
