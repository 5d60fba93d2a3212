import { createHash } from 'node:crypto';
import path from 'node:path';

import { findFile, sendFile } from '../../../tools/web/files.mjs';
import { BUILD, serve } from './site.mjs';

export const PLAYER = '7';
export const FRIENDS = ['21', '22'];
export const STRANGER = '31';
export const SCORES = { [PLAYER]: 300, 21: 9100, 22: 4200 };
export const SERVER_SECRET = 'sésame';
export const OK_SESSION = { application_key: 'APP', session_key: 'session-key', session_secret_key: 'session-secret' };

const md5 = (text) => createHash('md5').update(text).digest('hex');

/** A game server, the OK network's REST server and a host of profile pictures, on an origin of their own. */
export class Backend {
  /** The records that came with the right `sn`, and the REST methods that came with the right `sig`. */
  requests = [];
  restCalls = [];
  /** What was refused, and why. */
  refusals = [];
  picturesServed = new Set();
  /** How long the game server takes to answer what it has received. */
  answerDelay = 0;
  /**
   * How the game server fails the requests for which `faulty(request)` holds: 'drop' closes the line unanswered,
   * 'refuse' answers {"success": false}, 'junk' answers what is no JSON, 'lose' carries the request out and then
   * closes the line halfway through the answer, 'close' carries it out and closes the line, which it keeps open
   * between requests, before any byte of the answer, and 'badenergy' carries it out and answers with an energy
   * record that cannot be read. None while null.
   */
  fault = null;
  faulty = () => true;
  /** The records that were not carried out, and the grants of unlimited energy. */
  failed = [];
  unlimitGrants = 0;

  /** `identity` holds the form fields that every request to the game server must carry. */
  constructor(identity, record) {
    this.identity = identity;
    this.record = record;
  }

  async start(test) {
    this.address = await serve(test, async (url, body, response) => {
      response.setHeader('Access-Control-Allow-Origin', '*');
      if (url.pathname.startsWith('/photo/')) {
        this.picturesServed.add(path.basename(url.pathname));
        return sendFile(response, await findFile([path.join(BUILD, 'data')], 'icon.png'));
      }
      const isRest = url.pathname === '/api/fb.do';
      const answer = isRest ? this.#rest(url.searchParams) : this.#game(new URLSearchParams(body));
      await new Promise((resolve) => setTimeout(resolve, this.answerDelay));
      if (answer?.fault === 'refuse') return response.end('{"success": false}');
      if (answer?.fault === 'junk') return response.end('<html>Service Unavailable</html>');
      if (answer?.fault === 'lose') {
        // Some of the answer has come, so the client cannot take the line for one that was never used.
        response.writeHead(200, { 'Content-Length': 100 }).write('{"succ');
        await new Promise((resolve) => setTimeout(resolve, 50));
      }
      if (answer?.fault) return response.socket.destroy();
      response.writeHead(answer ? 200 : 403).end(JSON.stringify(answer));
    });
  }

  #refuse(reason) {
    this.refusals.push(reason);
    return null;
  }

  #game(form) {
    const data = form.get('data');
    if (form.get('sn') !== md5(data + SERVER_SECRET)) return this.#refuse(`sn of ${data}`);
    for (const [field, value] of Object.entries(this.identity)) {
      if (form.get(field) !== value) return this.#refuse(`${field} of ${data}`);
    }
    const request = JSON.parse(data);
    const fault = this.faulty(request) ? this.fault : null;
    if (fault && !['lose', 'close', 'badenergy'].includes(fault)) {
      this.failed.push(request);
      return { fault };
    }
    this.requests.push(request);
    const answer = this.#answer(request);
    if (fault === 'badenergy') return { ...answer, energy_info: { timeout: 'soon' } };
    return fault ? { fault } : answer;
  }

  #answer({ init, save, save_delta, level_start, update_energy, buy_unlimit, get_rating, receive_gift, ...fields }) {
    const { record } = this;
    if (init) return { user_data: record, platform_data: { coins_invite: 150 } };
    if (update_energy || level_start) record.energy_info ??= { energy: 9, timestamp: 0, timeout: 200 };
    if (level_start) {
      record.energy_info.energy = Math.max(0, record.energy_info.energy - 1);
      return { success: true, energy_info: record.energy_info };
    }
    if (update_energy) {
      if (buy_unlimit) {
        ++this.unlimitGrants;
        record.energy_info.unlimit = { timestamp: Math.floor(Date.now() / 1000), duration: 24, timeout: 86_400 };
      }
      return { success: true, energy_info: record.energy_info };
    }
    if (get_rating) {
      const ids = [...new Set(fields.user_ids.split(','))];
      return { success: true, rating: ids.map((user_id) => ({ user_id, score: SCORES[user_id] })) };
    }
    if (save) Object.assign(record, fields);
    if (save_delta) {
      record.coins += fields.coins ?? 0;
      if (record.energy_info) record.energy_info.energy += fields.energy ?? 0;
      record.bonuses ??= {};
      for (const [bonus, count] of Object.entries(fields.bonuses ?? {})) {
        record.bonuses[bonus] = (record.bonuses[bonus] ?? 0) + count;
      }
    }
    if (receive_gift) delete record.receive_gift;
    return {};
  }

  #rest(query) {
    const { sig, ...fields } = Object.fromEntries(query);
    const signed = Object.entries(fields).map((field) => field.join('='));
    if (sig !== md5(signed.sort().join('') + OK_SESSION.session_secret_key)) return this.#refuse(`sig of ${signed}`);
    if (fields.session_key !== OK_SESSION.session_key) return this.#refuse(`session of ${signed}`);
    this.restCalls.push(fields.method);
    if (fields.method === 'friends.getAppUsers') return { uids: FRIENDS };
    if (fields.method === 'friends.get') return [...FRIENDS, STRANGER];
    if (fields.method !== 'users.getInfo') return this.#refuse(fields.method);
    const profile = (uid) => ({ uid, first_name: `Друг ${uid}`, pic_3: `${this.address}photo/${uid}` });
    return fields.uids.split(',').map(profile);
  }
}
