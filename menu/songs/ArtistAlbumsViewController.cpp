/*
 * Downloads the artist song list, derives the albums from it and shows them in a table. The page
 * starts its request on construction and shows a turning indicator until the list has been parsed;
 * a failure at any step leads to an alert whose buttons leave the page or try again. The hits are
 * shared with the songs page opened by a click, while the albums belong to this page. One flag per
 * download links the page with the running request and has to be cleared before the page goes
 * away.
 */
#include "menu/songs/ArtistAlbumsViewController.h"

#include "menu/router/SecureAddress.h"
#include "menu/router/ServerInteractions.h"
#include "menu/songs/ArtistHitsParser.h"
#include "menu/songs/ArtistSongsViewController.h"
#include "menu/songs/ArtistTableCells.h"
#include "menu/songs/DevicePreviewPlayer.h"
#include "platform/services/NetworkReachability.h"
#include "ui/kit/NavigationStack.h"
#include "ui/kit/QNUEAlertController.h"
#include "ui/kit/UrlDownload.h"

namespace
{
juce::String shown(const std::optional<std::string>& text)
{
    // An absent value is shown as empty text; the bytes are read as UTF-8.
    return juce::String::fromUTF8(text.value_or("").c_str());
}
} // namespace

ArtistAlbumsViewController::Services ArtistAlbumsViewController::defaultServices()
{
    // The page reaches the network, the player and the browser through these functions, so a
    // caller can pass others to the constructor.
    Services services;
    services.songsListUrl = [] { return ServerInteractions::songsListURL(); };
    services.internetConnectionStatus = []
    { return Platform::NetworkReachability::internetConnectionStatus(); };
    services.previewPlayer = [](const juce::URL& preview)
    { return std::make_unique<DevicePreviewPlayer>(preview); };
    services.openOutside = [](const std::string& address)
    { juce::URL::createWithoutParsing(juce::String::fromUTF8(address.c_str())).launchInDefaultBrowser(); };
    return services;
}

void ArtistAlbumsViewController::pushOnto(NavigationStack& stack)
{
    stack.push(std::make_unique<ArtistAlbumsViewController>(stack, defaultServices()), true);
}

ArtistAlbumsViewController::ArtistAlbumsViewController(NavigationStack& owner, Services s)
    : stack(owner), services(std::move(s)), hits(std::make_shared<ArtistHitsModel>())
{
    // An opaque component must cover its whole area when painting, which the black fill in paint
    // does.
    setOpaque(true);
    bar.setTitle("Albums");
    bar.onBack = [this] { cancelAndLeave(); };
    addAndMakeVisible(bar);
    setUpArtistTable(table, this, ArtistTableCell::rowHeight);
    // Added hidden: the table appears only when reload has run.
    addChildComponent(table);
    addAndMakeVisible(indicator);
    indicator.start();
    // Comes last because it may present an alert or start the download at once, and both rely on
    // the finished page.
    requestConnection();
}

ArtistAlbumsViewController::~ArtistAlbumsViewController()
{
    // The download's callback holds a bare pointer to this page, so its flag has to be cleared
    // before the members go.
    cancelDownload();
    // The table keeps a pointer to this page as its model and must let go of it before both are
    // destroyed.
    table.setModel(nullptr);
}

void ArtistAlbumsViewController::cancelDownload()
{
    // The download was given this same flag, so it is set to false before the page drops its
    // share. With no download running, nothing happens.
    if (receiving != nullptr) *receiving = false;
    receiving.reset();
}

void ArtistAlbumsViewController::cancelAndLeave()
{
    cancelDownload();
    // An alert or a late press can arrive while another screen is on top, and popping then would
    // remove the wrong one. The pop can end this page, so nothing may follow it.
    if (stack.topScreen() == this) stack.pop(true);
}

void ArtistAlbumsViewController::requestConnection()
{
    const std::string url =
        services.internetConnectionStatus() == 0 ? std::string() : services.songsListUrl();
    if (url.empty())
    {
        // The alert can outlive the page, so its action checks a pointer that turns null when the
        // page is deleted.
        juce::Component::SafePointer<ArtistAlbumsViewController> page(this);
        QNUEAlertController::presentAlertControllerWithTitle(
            "Network Error", "No Service",
            {QNUEAlertAction::actionWithTitle("Close", 1,
                                              [page]
                                              {
                                                  if (page != nullptr) page->cancelAndLeave();
                                              })});
        return;
    }
    // A retry ends the previous download first, so at most one has a raised flag.
    cancelDownload();
    // Each download gets a flag of its own; raising the old one again would revive a cancelled
    // request.
    receiving = std::make_shared<std::atomic<bool>>(true);
    downloadOnThread(juce::URL::createWithoutParsing(juce::String::fromUTF8(url.c_str())), timeoutMs,
                     receiving,
                     [this](bool ok, int status, const juce::MemoryBlock& body)
                     { finished(isGoodAnswer(ok, status), body); });
}

void ArtistAlbumsViewController::finished(bool ok, const juce::MemoryBlock& body)
{
    // The download is over, so leaving or retrying from here on has no flag to clear.
    receiving.reset();
    if (!ok)
    {
        displayErrorAlert("Connection Error", "Error Connecting to Server. Retry?");
        return;
    }
    const auto* bytes = static_cast<const uint8_t*>(body.getData());
    // The parser works on the page's own hits, the list that reload scans and the songs page
    // shares. An empty body gives an empty range.
    ArtistHitsParser parser({bytes, bytes + body.getSize()}, hits->hitsInfoList);
    if (parser.parseData())
        reload();
    else
        displayErrorAlert("Loading Error", "Error Loading Songs List. Retry?");
}

void ArtistAlbumsViewController::displayErrorAlert(const std::string& title, const std::string& message)
{
    juce::Component::SafePointer<ArtistAlbumsViewController> page(this);
    QNUEAlertController::presentAlertControllerWithTitle(
        title, message,
        {QNUEAlertAction::actionWithTitle("Cancel", 1,
                                          [page]
                                          {
                                              if (page != nullptr) page->cancelAndLeave();
                                          }),
         QNUEAlertAction::actionWithTitle("Retry", 0,
                                          [page]
                                          {
                                              // Retry keeps the page and its indicator as they are
                                              // and goes through the connection test again.
                                              if (page != nullptr) page->requestConnection();
                                          })});
}

void ArtistAlbumsViewController::reload()
{
    // Created on first use and kept afterwards; until then the table reports no rows.
    if (albums == nullptr) albums = std::make_unique<ArtistAlbumsModel>();
    if (!hits->hitsInfoList.empty())
    {
        scanForAlbums(*hits, *albums);
        table.updateContent();
        table.repaint();
    }
    // Runs without hits too, so an empty list ends the waiting with an empty table.
    table.setVisible(true);
    indicator.stop();
}

int ArtistAlbumsViewController::getNumRows()
{
    return albums == nullptr ? 0 : int(albums->albumsInfoList.size());
}

// The list box hands over its old row component, which must be returned or deleted here; the
// component returned belongs to the list box again. A cell of the right type is reused, and
// anything else is replaced.
juce::Component* ArtistAlbumsViewController::refreshComponentForRow(int row, bool selected,
                                                                    juce::Component* existing)
{
    auto* cell = dynamic_cast<ArtistAlbumTableViewCell*>(existing);
    // The list box also asks for rows past the end to fill its visible area; these get no
    // component.
    if (albums == nullptr || row < 0 || row >= getNumRows())
    {
        delete existing;
        return nullptr;
    }
    if (cell == nullptr)
    {
        delete existing;
        cell = new ArtistAlbumTableViewCell();
    }
    const ArtistAlbumsItemModel& album = albums->albumsInfoList[size_t(row)];
    // Artwork addresses come from the downloaded list and are switched to "https:" before loading.
    const std::string artwork = secureAddress(album.albumArtworkLink.value_or(""));
    UXAsyncImageView& view = cell->artworkView(1);
    // The list box refreshes rows often, for instance on selection, so the image is requested only
    // when the row or its address has changed.
    if (cell->shownRow != row || cell->shownArtwork != artwork)
        view.loadImageFromURL(juce::URL::createWithoutParsing(juce::String::fromUTF8(artwork.c_str())), {});
    cell->shownRow = row;
    cell->shownArtwork = artwork;
    cell->albumTitle.setText(shown(album.albumTitle), juce::dontSendNotification);
    cell->artistName.setText(shown(album.artistName), juce::dontSendNotification);
    cell->setSelected(selected);
    return cell;
}

void ArtistAlbumsViewController::listBoxItemClicked(int row, const juce::MouseEvent&)
{
    if (albums == nullptr || row < 0 || row >= getNumRows()) return;
    const ArtistAlbumsItemModel& album = albums->albumsInfoList[size_t(row)];
    // The hits go along as a shared pointer, so the songs page can use them however long this page
    // lives.
    auto songsPage = std::make_unique<ArtistSongsViewController>(stack, hits, album, services.previewPlayer,
                                                                 services.openOutside);
    songsPage->header().setTitle(shown(album.albumTitle));
    songsPage->reload();
    // Otherwise the row would still be marked on return to this page.
    table.deselectAllRows();
    // The stack takes ownership and leaves songsPage empty, so title and content are set before
    // this.
    stack.push(std::move(songsPage), true);
}

void ArtistAlbumsViewController::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black);
}

void ArtistAlbumsViewController::resized()
{
    const auto area = layOutArtistPage(getLocalBounds(), bar, table);
    // Centred in the area left by the page layout, which must therefore be worked out first.
    indicator.setBounds(juce::Rectangle<int>(40, 40).withCentre(area.getCentre()));
}

void ArtistAlbumsViewController::Indicator::start()
{
    setVisible(true);
    // Twenty steps a second of 0.4 radians make 8 radians, about one and a quarter turns a second.
    startTimerHz(20);
}

void ArtistAlbumsViewController::Indicator::stop()
{
    // Hiding alone would leave the timer running and asking for repaints.
    stopTimer();
    setVisible(false);
}

void ArtistAlbumsViewController::Indicator::timerCallback()
{
    angle += 0.4f;
    repaint();
}

void ArtistAlbumsViewController::Indicator::paint(juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat().reduced(4.0f);
    juce::Path arc;
    // Three quarters of a circle, turned by the current angle. The inset of 4 leaves room for half
    // of the 3-pixel stroke, so the line is not clipped.
    arc.addCentredArc(area.getCentreX(), area.getCentreY(), area.getWidth() / 2.0f, area.getHeight() / 2.0f,
                      angle, 0.0f, juce::MathConstants<float>::pi * 1.5f, true);
    g.setColour(juce::Colours::white);
    g.strokePath(arc, juce::PathStrokeType(3.0f));
}
