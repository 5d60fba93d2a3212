import assert from 'node:assert/strict';
import test from 'node:test';

import { Backend, FRIENDS, OK_SESSION, PLAYER, SCORES, SERVER_SECRET, STRANGER } from './support/backend.mjs';
import { Player } from './support/player.mjs';
import { serveSite } from './support/site.mjs';

async function openHostedPage(t, player, hosting) {
  await player.page.addInitScript((hosting) => (window.hosting = hosting), hosting);
  await player.page.goto(`${await serveSite(t)}hosted.html`);
}

test('on a phone, a two-finger pinch zooms the picture, without the phone adapter too', async (t) => {
  const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };
  const player = await Player.sitDown(t, phone);
  await openHostedPage(t, player, {});
  await player.reachMap();
  await player.enterFirstLevel();

  const zoom = async () => (await player.probe('game_hidden.content_holder'))[0].scale;
  const before = { zoom: await zoom(), things: (await player.state()).things.length };
  const devtools = await player.page.context().newCDPSession(player.page);
  const fingers = async (type, reach) => {
    const touchPoints = await Promise.all([-reach, reach].map((offset) => player.pagePoint([420 + offset, 380])));
    await devtools.send('Input.dispatchTouchEvent', { type, touchPoints });
  };
  await fingers('touchStart', 100);
  for (let reach = 120; reach <= 200; reach += 20) await fingers('touchMove', reach);
  await devtools.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });

  await player.until('the picture at twice its size', async () => Math.abs((await zoom()) / before.zoom - 2) < 0.05);
  assert.equal((await player.state()).things.length, before.things, 'a pinch is not a tap');
  await player.shot('pinch');
});

test('a game that cannot start says so, and what the page sends it later does no harm', async (t) => {
  const player = await Player.sitDown(t);
  await openHostedPage(t, player, { options: { config: { langs: [] } } });
  await player.page.getByText('could not start').waitFor();
  await player.page.evaluate(() => window.flash_call({ call_id: 'mute', mute: true }));
  await player.page.evaluate(() => window.flash_call({ call_id: 'login', user_id: '7' }));
  assert.equal(player.console.filter((line) => line.startsWith('The game did not start')).length, 1);
});

test("facebook: the page's mute holds through a change of focus, until the page unmutes", async (t) => {
  const backend = new Backend({ net_id: 'fb', user_id: PLAYER, app_id: '42' }, {});
  await backend.start(t);
  const player = await Player.sitDown(t);
  await player.listenToTheSpeaker();
  await openHostedPage(t, player, {
    network: 'facebook',
    people: { player: PLAYER, friends: [], photos: `${backend.address}photo/` },
    options: {
      params: { facebook: 1, fb_app_id: 42, php_url: backend.address },
      config: { server_secret: SERVER_SECRET },
    },
  });
  await player.reachMap();
  await player.untilVolume('sound', 1);
  const page = (call_id) => player.page.evaluate((call_id) => window.flash_call({ call_id }), call_id);

  await page('mute');
  assert.equal(await player.volume(), 0);
  await player.lookAway(async () => {});
  assert.equal(await player.volume(), 0, 'the focus is back, and the page still mutes the game');
  await page('unmute');
  assert.equal(await player.volume(), 1);

  await player.lookAway(async () => {
    await player.untilVolume('silence without the focus', 0);
    await page('mute');
    await page('unmute');
    assert.equal(await player.volume(), 0, 'the page unmutes, and the focus is still away');
  });
  assert.equal(await player.volume(), 1);
});

const NETWORKS = {
  ok: {
    params: (host) => ({ ...OK_SESSION, logged_user_id: PLAYER, auth_sig: 'auth-sig', api_server: `${host}api/` }),
    identity: { net_id: 'ok', user_id: PLAYER, app_id: 'APP', session_key: 'session-key', auth_key: 'auth-sig' },
    giftCall: 'send_gift',
  },
  facebook: {
    params: () => ({ facebook: 1, fb_app_id: 42 }),
    identity: { net_id: 'fb', user_id: PLAYER, app_id: '42' },
    giftCall: 'app_request',
  },
};

for (const [network, { params, identity, giftCall }] of Object.entries(NETWORKS)) {
  test(`${network}: log-in, the server's record, friends, gifts, an invitation and a purchase`, async (t) => {
    const [friend] = FRIENDS;
    const backend = new Backend(identity, {
      coins: 1234,
      levels_passed: { vantrel: [{ stars: 3, score: SCORES[PLAYER] }] },
      rating: [{ user_id: friend, score: SCORES[friend], gift_id: 'hint' }],
    });
    await backend.start(t);
    const player = await Player.sitDown(t, { viewport: { width: 1280, height: 900 } });
    await openHostedPage(t, player, {
      network,
      people: { player: PLAYER, friends: FRIENDS, stranger: STRANGER, photos: `${backend.address}photo/` },
      options: {
        params: { ...params(backend.address), php_url: backend.address },
        config: { server_secret: SERVER_SECRET, display_rating: true, show_gift_frequency: 1 },
      },
    });
    const pageHears = (id) =>
      player.until(id, () => player.page.evaluate((id) => window.calls.find(({ call_id }) => call_id === id), id));
    const serverHears = (what, holds) => player.until(what, () => backend.requests.find(holds));

    await player.untilWindow('send_gift');
    await player.untilText(1234);
    for (const id of FRIENDS) await player.untilText(SCORES[id]);
    await player.until("the friends' pictures", () => FRIENDS.every((id) => backend.picturesServed.has(id)));

    await player.press('button_send');
    const gift = await pageHears(giftCall);
    assert.equal(gift.user_id ?? gift.users, friend);
    // Only OK confirms a gift in a way that the game records.
    if (network === 'ok') await serverHears('the gift', (request) => request.send_gift_user?.user_id === friend);
    await player.shot(`${network}-map`);

    await player.press('button_invite');
    assert.ok((await pageHears('friends_invite')).message);
    await player.untilWindow('coins_invite_added');
    await serverHears('the invitation', (request) => request.invited_friends?.includes(STRANGER));
    assert.equal(backend.record.coins, 1234 + 150);
    await player.press('button_continue');

    await player.press('coins_bar.button_plus');
    await player.press('item_buy1.button_buy');
    const { user_data } = await player.untilWindow('purchase_complete');
    assert.ok(user_data.coins > 1234 + 150);
    // OK tells the game server of a payment itself; on Facebook the game does.
    if (network === 'ok') backend.record.coins = user_data.coins;
    await player.until('the coins on the server', () => backend.record.coins === user_data.coins);

    backend.record.receive_gift = { user_id: friend, gift_id: 'bomb' };
    await player.page.reload();
    await player.untilWindow('receive_gift');
    await player.untilText(user_data.coins);
    await player.press('button_continue');
    await serverHears('the gift taken', (request) => request.bonuses?.bomb === 1);
    await player.until('the gift gone', () => !backend.record.receive_gift);

    assert.deepEqual(backend.refusals, []);
    assert.equal(backend.restCalls.includes('users.getInfo'), network === 'ok');
    assert.equal(await player.page.evaluate(() => localStorage.length), 0);
    assert.doesNotMatch(player.console.join('\n'), new RegExp(`session-|auth-sig|${SERVER_SECRET}`));
  });
}
