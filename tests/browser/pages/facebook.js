/** Facebook's side of the page bridge, for a player who agrees to every dialog. */
export default function answer({ call_id, users, item_id }, people) {
  const picture = (id) => ({ data: { url: people.photos + id } });
  const user = (id) => ({ id, first_name: `Friend ${id}`, locale: 'en_GB', picture: picture(id) });
  const fields = {
    login: { user_id: people.player, user_data: user(people.player) },
    friends: { response: { data: people.friends.map(user) } },
    invitable_friends: { response: { data: [user(people.stranger)] } },
    friends_invite: { response: { to: users?.split(',') ?? [people.stranger] } },
    app_request: { response: { to: users?.split(',') } },
    purchase: { item_id, response: { status: 'completed' } },
  }[call_id];
  return fields && { call_id, ...fields };
}
