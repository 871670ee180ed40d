/*
 * Lists the songs of an album and holds at most one preview. reload fills the table from the
 * shared hits, to which the page has only a weak pointer; taps go through didSelectRow, which
 * moves selection, player and artwork flips together. selection remembers the last row chosen even
 * after its highlight is gone, and player is non-null only while a preview is held; the two
 * together tell a tap that stops from one that starts.
 */
#include "menu/songs/ArtistSongsViewController.h"

#include "menu/router/SecureAddress.h"
#include "menu/songs/ArtistTableCells.h"
#include "ui/kit/ImageStore.h"
#include "ui/kit/NavigationStack.h"

namespace
{
juce::String shown(const std::optional<std::string>& text)
{
    return juce::String::fromUTF8(text.value_or("").c_str());
}

juce::URL urlOf(const std::string& address)
{
    // Built without parsing, so an address that already carries encoded parameters is not taken
    // apart.
    return juce::URL::createWithoutParsing(juce::String::fromUTF8(address.c_str()));
}

// A web address with a scheme and a host.
bool isValidAddress(const std::string& address)
{
    // juce::URL finds a domain in "example.com/a" too, so the search for "://" is what refuses an
    // address without a scheme.
    const juce::URL url = urlOf(address);
    return url.isWellFormed() && address.find("://") != std::string::npos && url.getDomain().isNotEmpty();
}
} // namespace

ArtistSongsViewController::ArtistSongsViewController(NavigationStack& owner,
                                                     std::weak_ptr<const ArtistHitsModel> list,
                                                     ArtistAlbumsItemModel chosen,
                                                     PreviewPlayerFactory previewPlayer,
                                                     std::function<void(const std::string&)> outside)
    : stack(owner), hits(std::move(list)), album(std::move(chosen)), makePlayer(std::move(previewPlayer)),
      openOutside(std::move(outside))
{
    setOpaque(true);
    bar.onBack = [this]
    {
        // pop names no screen, so the test keeps a click here from removing another one that is on
        // top.
        if (stack.topScreen() == this) stack.pop(true);
    };
    addAndMakeVisible(bar);
    setUpArtistTable(table, this, ArtistTableCell::rowHeight);
    addAndMakeVisible(table);
}

ArtistSongsViewController::~ArtistSongsViewController()
{
    stopPreview();
    // The table is a member and outlives this body, so it has to let go of the model first.
    table.setModel(nullptr);
}

void ArtistSongsViewController::reload()
{
    songs = ArtistSongsModel();
    // Once the owner of the hits is gone the lock gives null and the page is left empty.
    const std::shared_ptr<const ArtistHitsModel> list = hits.lock();
    if (list != nullptr && !list->hitsInfoList.empty()) scanForSongs(*list, album, songs);
    table.updateContent();
    table.repaint();
}

int ArtistSongsViewController::getNumRows()
{
    return int(songs.songsInfoList.size());
}

juce::Component* ArtistSongsViewController::refreshComponentForRow(int row, bool selected,
                                                                   juce::Component* existing)
{
    auto* cell = dynamic_cast<ArtistSongTableViewCell*>(existing);
    if (row < 0 || row >= getNumRows())
    {
        // The list box hands over the existing component: if it is not returned, it must be
        // deleted here.
        delete existing;
        return nullptr;
    }
    if (cell == nullptr)
    {
        delete existing;
        cell = new ArtistSongTableViewCell();
        cell->onBuy = [this](int buyRow) { cellBuyPressed(buyRow); };
    }
    const ArtistSongsItemModel& song = songs.songsInfoList[size_t(row)];
    const std::string artwork = secureAddress(song.albumArtworkLink.value_or(""));
    // The cell comes into view: its artwork loads, showing the playing picture when its preview plays.
    if (cell->shownRow != row || cell->shownArtwork != artwork)
    {
        UXAsyncImageView& view = cell->artworkView(0);
        view.loadImageFromURL(urlOf(artwork), ImageStore::shared().imageNamed(playingImageName));
        if (selection == row && player != nullptr) view.willSwapImages();
    }
    cell->shownRow = row;
    cell->shownArtwork = artwork;
    cell->hitTitle.setText(shown(song.songTitle), juce::dontSendNotification);
    cell->descriptionText.setText(shown(song.artistName), juce::dontSendNotification);
    cell->buyTag = row;
    cell->setSelected(selected);
    return cell;
}

void ArtistSongsViewController::listBoxItemClicked(int row, const juce::MouseEvent&)
{
    didSelectRow(row);
}

void ArtistSongsViewController::didSelectRow(int row)
{
    // Stopping leaves selection as it is; the next tap on the row finds no player and starts the
    // preview again.
    if (selection == row && player != nullptr)
    {
        handlePreviewAnimation();
        table.deselectRow(row);
        stopPreview();
        return;
    }
    if (selection != row)
    {
        if (player != nullptr)
        {
            // The flip acts on selection, so the old row must be flipped back before selection
            // moves.
            handlePreviewAnimation();
            stopPreview();
        }
        selection = row;
    }
    table.selectRow(row, true, true);
    startPreview();
    handlePreviewAnimation();
}

void ArtistSongsViewController::startPreview()
{
    // reload keeps selection, so a shorter list can leave it past the end.
    if (!selection || *selection >= getNumRows()) return;
    const std::string preview =
        secureAddress(songs.songsInfoList[size_t(*selection)].songPreviewLink.value_or(""));
    if (!isValidAddress(preview) || !makePlayer) return;
    // A player already there is used again with the address it was made for; moving to another
    // song therefore needs stopPreview first.
    if (player == nullptr) player = makePlayer(urlOf(preview));
    if (player != nullptr) player->prepareToPlayAndPlay();
}

void ArtistSongsViewController::stopPreview()
{
    if (player == nullptr) return;
    player->stop();
    player.reset();
}

void ArtistSongsViewController::handlePreviewAnimation()
{
    if (!selection) return;
    // A row scrolled out of view has no component and is not flipped; refreshComponentForRow sets
    // its picture when it comes back.
    auto* cell = dynamic_cast<ArtistSongTableViewCell*>(table.getComponentForRowNumber(*selection));
    if (cell != nullptr && cell->artwork() != nullptr) cell->artwork()->performFlipAnimation();
}

void ArtistSongsViewController::cellBuyPressed(int row)
{
    if (row < 0 || row >= getNumRows()) return;
    // The timer below clears the highlight but not selection, so the same row can need selecting
    // again: both are tested.
    if (!(selection == row && table.getNumSelectedRows() > 0))
    {
        if (selection && selection != row) table.deselectRow(*selection);
        selection = row;
        table.selectRow(row, true, true);
    }
    const std::string store = secureAddress(songs.songsInfoList[size_t(row)].songAffiliateLink.value_or(""));
    if (isValidAddress(store) && openOutside) openOutside(store);
    if (player != nullptr)
    {
        stopPreview();
        handlePreviewAnimation();
    }
    deselectTimer.start(deselectAfterBuyMs,
                        [this]
                        {
                            if (selection) table.deselectRow(*selection);
                        });
}

void ArtistSongsViewController::visibilityChanged()
{
    if (!isVisible()) stopPreview();
}

void ArtistSongsViewController::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black);
}

void ArtistSongsViewController::resized()
{
    layOutArtistPage(getLocalBounds(), bar, table);
}
