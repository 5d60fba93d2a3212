/** The OK network's side of the page bridge, for a player who agrees to every dialog. */
export default function answer({ call_id, method, users, user_id }, people) {
  const ok = (method, data) => ({ method, result: 'ok', data });
  if (call_id === 'ok_kit') return ok(method);
  if (call_id === 'friends_invite') return ok('showInvite', users?.replaceAll(';', ',') ?? people.stranger);
  if (call_id === 'send_gift') return ok('showNotification', user_id);
  if (call_id === 'purchase') return ok('showPayment');
  return null;
}
